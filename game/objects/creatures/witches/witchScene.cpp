// The witch scenes' shared pieces.
#include "game/objects/creatures/witches/witchScene.h"

#include "core/util/gameScreen.h"
#include "core/util/mathPoint.h"
#include "game/fx/cBezierPyro.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

// Turns map points into particle effects, ball flights and cast events. Callers keep map points:
// witchSetFlight and witchStartEffectAt convert them through witchScreenPoint themselves, so a
// point converted beforehand would get the side offset twice. The two delete functions clear the
// caller's pointer, which makes a second call harmless.
void witchDeleteEffect(FxManager::cSimplePyro*& effect)
{
    if (effect)
        effect->Delete();
    effect = nullptr;
}

void witchDeleteFlight(FxManager::cBezierPyro*& flight)
{
    if (flight)
        flight->Delete();
    flight = nullptr;
}

gPointF witchScreenPoint(gPointF mapPoint)
{
    return gPointF{mapPoint.x + static_cast<float>(gameSideOffset()), mapPoint.y};
}

void witchSetFlight(FxManager::cBezierPyro* flight, gPointF start, gPointF control, gPointF end,
                    int32_t ms)
{
    if (!flight)
        return;
    // The start has no control point of its own, so (0, 0) fills that place; the real control
    // point sits in the second record, beside the end.
    const sBezierRecord path[2] = {{gPointF{0.0f, 0.0f}, witchScreenPoint(start)},
                                   {witchScreenPoint(control), witchScreenPoint(end)}};
    flight->SetPath(path, 2);
    flight->SetDuration(ms);
}

gPointF witchMidPoint(gPointF a, gPointF b, float lift)
{
    // The lift is subtracted from y: (100, 200) and (300, 400) with lift 50 give (200, 250).
    return gPointF{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f - lift};
}

void witchStartEffectAt(FxManager::cSimplePyro* effect, gPointF mapPoint)
{
    if (!effect)
        return;
    const gPointF at = witchScreenPoint(mapPoint);
    // Placed before Start, so that it does not begin at an earlier position.
    effect->SetPosition(at.x, at.y);
    effect->Start();
}

void witchPostCast(const char* targetName)
{
    const int32_t targetId = Map::mapNameId(targetName);
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.nameId = targetId; });
}

gPointF witchObjectPoint(const char* name)
{
    const Map::cObject* object = gMap ? gMap->FindByName(name) : nullptr;
    return object ? gPointF{object->x, object->y} : gPointF{0.0f, 0.0f};
}
