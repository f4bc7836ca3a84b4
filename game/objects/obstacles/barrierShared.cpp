// Helpers shared by the repairable barriers.
#include "game/objects/obstacles/barrierShared.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cSubjectObject.h"
#include "game/map/sDrawContext.h"
#include "game/rules/cEvent.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

// Holds what the repairable barriers and their covers have in common: starting and pricing the
// repair, the hint texts, drawing a slot with an alpha, and the covers' loading, event test and
// fade. Nothing is stored here; subjects, objects and timers belong to the caller. For drawing,
// barrierDrawSlot takes its base point from barrierDrawPoint, and a cover can take its alpha from
// barrierCoverFadeOutAlpha.
Map::StartAnswer barrierTryStart(Map::cSubjectObject& subject, Map::StartAnswer subjectAnswer,
                                 bool byPlayer, int32_t walkAction, int32_t workAction)
{
    if (subjectAnswer != Map::StartAnswer::Allowed || !byPlayer)
        return subjectAnswer;
    if (!gResourceStore || !subject.CanAfford(OperationKind::Repair))
        return Map::StartAnswer::Refused;
    subject.operation.walkAction = walkAction;
    subject.operation.workAction = workAction;
    subject.operation.releaseMode = 2;
    subject.StartOperation(OperationKind::Repair);
    return Map::StartAnswer::Started;
}

void barrierHintKeys(const char** title, const char** spend, const char** get)
{
    if (title)
        *title = nullptr;
    if (spend)
        *spend = "#OBJECT_HINT_SPEND";
    if (get)
        *get = nullptr;
}

const char* barrierBlockedHint(const Map::cSubjectObject& subject, const char* subjectText)
{
    // The pointer is tested before its first character is read, so a null text counts as empty.
    if ((!subjectText || !*subjectText) && subject.operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_REPAIR";
    return subjectText;
}

bool barrierCost(const Map::cSubjectObject& subject, int32_t state, Game::cResources* cost)
{
    // State 0 is the only one in which a price is worked out; in the others cost is left
    // untouched, so the caller must not read it as filled.
    if (state != 0)
        return true;
    return subject.GetMissingResources(OperationKind::Repair, cost, true);
}

gPoint barrierDrawPoint(const Map::cObject& object, const Map::sDrawContext& context)
{
    // The position is truncated before the offsets are added: x = 99.9 with side offset 50 and
    // context x 10 gives 159.
    return gPoint{gameSideOffset() + static_cast<int32_t>(object.x) + context.x,
                  static_cast<int32_t>(object.y) + context.y};
}

void barrierDrawSlot(Map::cObject& object, const Map::sDrawContext& context, int slot,
                     int32_t alpha, bool highlightPass)
{
    // An out-of-range slot draws nothing; the test must stay ahead of the two array reads below.
    if (slot < 0 || slot >= Map::kObjectAnimSlots)
        return;
    Core::cAnimationPlayer& player = object.anims[slot];
    const gPoint offset = object.animDeltas[slot];
    gPoint point = barrierDrawPoint(object, context);
    // The offset is scaled, then truncated: 15 at scale 0.5 moves the point by 7. Without the
    // scaling a resized object's slots would drift apart.
    point.x += static_cast<int>(static_cast<float>(offset.x) * object.objectScale);
    point.y += static_cast<int>(static_cast<float>(offset.y) * object.objectScale);
    const int32_t clamped = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    player.DrawScaledAlpha(point, clamped, object.objectScale, object.objectScale);
    // The overlay is not given the clamped alpha, so the caller decides through highlightPass
    // whether a fading barrier still shows it.
    if (highlightPass && object.IsHighlighted()) {
        Core::sAnimationDrawParams params;
        // Points at the local variable, so the overlay lands exactly on the frame above; the
        // address is good only until this function returns.
        params.position = &point;
        params.state = object.drawState;
        params.color = object.overlayColor;
        params.frame = -1;
        params.scaleX = object.objectScale;
        params.scaleY = object.objectScale;
        player.DrawWithTransform(params);
    }
}

int32_t barrierWorkTime(const Map::cSubjectObject& subject)
{
    return subject.operationTable.ScaledTime(OperationKind::Repair);
}

bool barrierCoverNamesBlock(const Game::cEvent& event, const char* blockname)
{
    const int32_t blockId = Map::mapNameId(blockname);
    // Without the test for 0, a cover with no block name would match an ObjectCompleted event
    // whose nameId is 0.
    return event.type == GameEvent::ObjectCompleted && blockId != 0 && event.nameId == blockId;
}

float barrierRunFraction(const Core::cTimer& timer)
{
    // The test keeps a timer without a period from dividing by zero. The casts keep the fraction:
    // 500 of 2000 is 0.25, where integer division would give 0.
    return timer.period > 0 ? static_cast<float>(timer.value) / static_cast<float>(timer.period)
                            : 0.0f;
}

int32_t barrierCoverFadeOutAlpha(const Map::cObject& cover, const Core::cTimer& coverFade)
{
    // The object's own fade wins over the cover's. A quarter of the way through, (1 - 0.25) * 255
    // is cut to 191.
    if (cover.fading)
        return static_cast<int32_t>((1.0f - barrierRunFraction(cover.fadeTimer)) * 255.0f);
    if (coverFade.IsStopped())
        return 255;
    return static_cast<int32_t>((1.0f - barrierRunFraction(coverFade)) * 255.0f);
}

bool barrierCoverLoad(const char* file, const char* section, gFixedString<32>& blockname,
                      Core::cObjectSounds& sounds)
{
    // A missing key is no failure: the name becomes empty and the load still answers true.
    blockname.Set(iniGetString(file, section, "blockname", ""));
    sounds.Load(kBarrierSoundsFile, "cavecover");
    return true;
}
