// The obstacle creature: waiting, called, present and driven off.
#include "game/objects/obstacles/cObstacleCreature.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"

#include <cmath>
#include <cstring>

namespace Map {

namespace {

// Wraps an embedded creature in a bonus: the bonus takes orders, events and removal, while the
// creature supplies the animation and the picture. With startOnEffect set it stays hidden until
// OnEvent sees its DeletingBonus gathered or its own name in a witch's cast; Appear then shows it
// and blocks the path. A running appearDelay keeps it undrawn until Update sees the delay end and
// spawns the effect. Draw copies position, scale and flip into the creature each time, so the
// bonus remains the one source for them.
gPoint creaturePoint(const cObject& object)
{
    return gPoint{static_cast<int32_t>(object.x), static_cast<int32_t>(object.y)};
}

// The particle effect a sub-type carries from the level's load; null for none.
const char* creatureSubTypeEffect(const cObject& object)
{
    if (std::strcmp(object.subType.c_str(), "pirate") == 0)
        return "FishLights";
    if (std::strcmp(object.subType.c_str(), "fireelem") == 0)
        return "FireElemental";
    return nullptr;
}

} // namespace

cObstacleCreature::cObstacleCreature()
{
    // Draw shows nothing while this timer runs, so it must start out stopped or a creature without
    // a delay would stay unseen.
    appearDelay.Stop();
}

bool cObstacleCreature::LoadFromIni(const char* file, const char* section)
{
    if (!cBonus::LoadFromIni(file, section))
        return false;
    creature.LoadFromIni(file, section);
    creature.removeBlockName.Set(""); // the embedded creature hears nothing itself
    creature.removeBlockName2.Set("");
    periodBeforeAppear = iniGetInt(file, section, "periodBeforeAppear", 0);
    startOnEffect = iniGetInt(file, section, "startOnEffect", 0) != 0;
    deletingBonus.Set(iniGetString(file, section, "DeletingBonus", ""));
    deletingBonusId = mapNameId(deletingBonus.c_str());
    return true;
}

void cObstacleCreature::OnLevelLoaded()
{
    cBonus::OnLevelLoaded();
    // Set before the creature's own load, so the parent is known while that runs.
    creature.parentId = id;
    creature.OnLevelLoaded();
    // A creature waiting for an event gets no delay here; OnEvent starts one if the event calls
    // for it.
    if (core.isSmoothAppear && !startOnEffect) {
        appearDelay.SetPeriod(periodBeforeAppear);
        appearDelay.Start(0);
    }
    SetHidden(startOnEffect);
    if (const char* effect = creatureSubTypeEffect(*this)) {
        // Slot 0 may already hold an effect from the bonus's load; it is released before the
        // pointer is overwritten.
        if (effects[0])
            effects[0]->Delete();
        effects[0] = new FxManager::cSimplePyro(effect);
        StartEffect(0);
    }
}

void cObstacleCreature::RegisterInLists(Game::cEventRegistry* registry)
{
    cBonus::RegisterInLists(registry);
    if (!registry)
        return;
    registry->Subscribe(GameEvent::WitchCasts, this);
    registry->Subscribe(GameEvent::ObjectGathered, this);
}

void cObstacleCreature::Appear()
{
    // Makes the call work once: OnEvent returns early from now on, so a second gathering or cast
    // changes nothing.
    startOnEffect = false;
    SetObstacle(true);
    SetHidden(false);
}

void cObstacleCreature::OnEvent(const Game::cEvent& event)
{
    cBonus::OnEvent(event);
    if (!startOnEffect)
        return;
    // Name id 0 (no DeletingBonus, a nameless pick-up) matches nothing.
    if (event.type == GameEvent::ObjectGathered && deletingBonusId != 0 &&
        event.nameId == deletingBonusId) {
        appearDelay.SetPeriod(kCreatureCalledDelayMs);
        // Appear unhides the object at once and its obstacle counts from now, but the running
        // delay keeps Draw from showing it until Update reports the end.
        appearDelay.Start(0);
        Appear();
        const gPoint at = creaturePoint(*this);
        gamePostEvent(GameEvent::WolvesAppear, [&](Game::cEvent& e) {
            e.x = at.x;
            e.y = at.y;
        });
    } else if (event.type == GameEvent::WitchCasts && nameId != 0 && event.nameId == nameId) {
        if (gMap)
            gMap->SpawnEffect("WolvesAppear", layer + 1, -1, creaturePoint(*this));
        core.appearTimer.SetPeriod(kCreatureFadeInMs);
        core.appearTimer.Start(0);
        core.appearAlpha = core.appearStart;
        // The rate is alpha per millisecond, covering the whole way from appearStart to
        // appearTarget in kCreatureFadeInMs. This path uses the fade alone, without appearDelay.
        core.appearRate = (core.appearTarget - core.appearStart) / kCreatureFadeInMs;
        Appear();
    }
}

bool cObstacleCreature::Update(int dt)
{
    creature.Update(dt);
    if (appearDelay.Update(dt)) {
        if (gMap)
            gMap->SpawnEffect("WolvesAppear", layer + 1, -1, creaturePoint(*this));
        // Sounds 1 and 2 belong to a creature that appears by delay alone; one tied to a
        // DeletingBonus gets the effect without them.
        if (deletingBonus.Length() == 0) {
            core.soundSet.Play(1, static_cast<int32_t>(x), 0, operationTable.speedFactor);
            core.soundSet.Play(2, static_cast<int32_t>(x), 0, operationTable.speedFactor);
        }
    }
    return cBonus::Update(dt);
}

bool cObstacleCreature::UpdateAnimation(int dt)
{
    // The bonus's result is the one returned; the creature's is dropped.
    const bool fired = cBonus::UpdateAnimation(dt);
    creature.UpdateAnimation(dt);
    return fired;
}

void cObstacleCreature::Draw(const sDrawContext* context)
{
    if (startOnEffect || !appearDelay.IsStopped() || !mapContextUsable(context))
        return;
    creature.objectScale = objectScale;
    creature.SetPositionInt(creaturePoint(*this));
    creature.SetFlipX(isFlipX);
    // The caller's context is const and shared with other drawing, so the alpha is changed in a
    // copy.
    sDrawContext drawn = *context;
    const int32_t appear = core.AppearAlpha();
    // Leaving takes precedence over fading in. At 250 of 1000 ms the alpha is 0.75 * 255, rounded
    // to 191; the period test prevents a division by zero.
    if (!disappearTimer.IsStopped() && disappearTimer.period > 0)
        drawn.alpha = static_cast<int32_t>(
            std::lround((1.0f - static_cast<float>(disappearTimer.value) /
                                    static_cast<float>(disappearTimer.period)) *
                        255.0f));
    else
        drawn.alpha = appear >= 0 ? appear : 255;
    creature.Draw(&drawn);
    // Taken from the creature's position after its draw, with the side offset and context shift
    // added for the screen.
    const gPoint sign{static_cast<int>(std::lround(creature.x)) + gameSideOffset() + context->x,
                      static_cast<int>(std::lround(creature.y)) + context->y};
    DrawSign(sign);
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
}

void cObstacleCreature::SetHighlight(bool on)
{
    cBonus::SetHighlight(on);
    creature.SetHighlight(on);
}

bool cObstacleCreature::OnWorkerArrived(int32_t personId)
{
    // The creature is put back to its first animation and its effect stopped before the bonus
    // handles the arrival, whatever that then answers.
    creature.inAction = false;
    creature.phaseTimer.Stop();
    creature.SetAnimation(0, false);
    StopEffect(0);
    return cBonus::OnWorkerArrived(personId);
}

StartAnswer cObstacleCreature::TryStartOperation(bool byPlayer)
{
    // Played before the answer is known, so a refused order is heard too.
    core.soundSet.Play(0, static_cast<int32_t>(x), 0, operationTable.speedFactor);
    return cBonus::TryStartOperation(byPlayer);
}

} // namespace Map
