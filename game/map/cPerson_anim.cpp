// The person's kind, keys and animations: voice and gather sound sets, the animation keys of
// its section, selecting and advancing the player of an action and direction.
#include "game/map/cPerson.h"

#include "core/anim/cAnimationManager.h"
#include "core/fx/cSimplePyro.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapDirection.h"
#include "game/map/mapLevel.h"

#include <cmath>
#include <cstdio>

namespace Map {

namespace {

// Ties a kind to its sound sets and an action with a direction to one animation player. The code
// that changes the action or direction calls SetActionAnimation to place the chosen player at a
// phase; UpdateAnimation then looks the player up afresh from the current fields and advances it.
// A change of action without that call therefore shows the new player wherever it was last left.
// The player gets a scaled time step, the effects get the plain dt.
constexpr const char* kPersonSoundsFile = "data/person/sounds.ini";
constexpr const char* kPersonWorkerVoice = "Worker";

// The voice section of a kind: its own for the heroes with voices, "Worker" for the others.
const char* personVoiceSection(int32_t kindId)
{
    for (int k : {PersonKind::Exorcist, PersonKind::Warrior, PersonKind::Cracksman,
                  PersonKind::Aquaman, PersonKind::Ragnar, PersonKind::Dragon})
        if (kindId == mapPersonKindId(k))
            return mapPersonKindName(k);
    return kPersonWorkerVoice;
}

bool personWalkingAction(int action)
{
    return action == PersonAction::Move || action == PersonAction::MoveWithBag;
}

} // namespace

void cPerson::SetKind(int32_t kindId)
{
    kind = kindId;
    const char* section = personVoiceSection(kindId);
    voiceSounds.Load(kPersonSoundsFile, section);
    // Compares addresses, not text. This works because personVoiceSection hands back this very
    // pointer for kinds without a voice of their own; a copy of the string would not match.
    if (section == kPersonWorkerVoice)
        orderVoiceCounter = 1;
}

bool cPerson::LoadFromIni(const char* file, const char* section)
{
    // With a missing file or section the gather sounds stay as they were, but the base class still
    // gets the call and gives the answer.
    if (file && *file && section && *section)
        gatherSounds.Load(kPersonSoundsFile, iniGetString(file, section, "GatherSoundKey", ""));
    return cSubjectObject::LoadFromIni(file, section);
}

bool cPerson::LoadAnimationsFromIni(const char* file, const char* section)
{
    if (!file || !*file || !section || !*section)
        return false;
    // Starts at 1 because action 0 stands for no animation, and Draw skips it.
    for (int a = 1; a < PersonAction::Count; ++a)
        animations[a].LoadFromIni(file, section, mapPersonActionName(a));
    SetActionAnimation(action, direction, 0);
    return true;
}

Core::cAnimationPlayer& cPerson::Player(int forAction, int forDirection)
{
    if (forAction < 0 || forAction >= PersonAction::Count)
        return mapEmptyAnimationPlayer();
    return animations[forAction].Get(forDirection);
}

void cPerson::SetActionAnimation(int forAction, int forDirection, int phase)
{
    mapStartPlayerAtFrame(Player(forAction, forDirection), phase);
}

void cPerson::FaceTarget()
{
    const cObject* object = gMap ? gMap->FindById(target) : nullptr;
    // A target that no longer exists leaves the direction as it was.
    if (!object)
        return;
    // The target's bound offset is added, the person's is not. A person at x 100.9 and a target at
    // 140.2 with boundX 10 give 140 + 10 - 100 = 50.
    const int32_t dx = static_cast<int32_t>(object->x) + object->boundX - static_cast<int32_t>(x);
    const int32_t dy = static_cast<int32_t>(object->y) + object->boundY - static_cast<int32_t>(y);
    direction = mapDirectionFromVector(static_cast<float>(dx), static_cast<float>(dy));
}

bool cPerson::UpdateAnimation(int dt)
{
    // Draw makes the same choice between the two idle players; if the two differed, one player
    // would advance while the other is shown.
    const bool stay2 = idleVariation && action == PersonAction::Stay;
    Core::cAnimationPlayer& player = Player(stay2 ? PersonAction::Stay2 : action, direction);
    float step;
    if (personWalkingAction(action)) {
        // The walk cycle keeps pace with the ground speed.
        const float ratio = gWorkerBaseSpeed != 0.0f ? speed / gWorkerBaseSpeed : 0.0f;
        // With dt 16, a speed one and a half times the base and a scale of 0.3, the step is 16 ×
        // 1.5 × 0.3 = 7.2, rounded to 7 ms. A scale of 0 freezes the cycle.
        step = static_cast<float>(dt) * ratio * speedScale;
    } else {
        step = static_cast<float>(dt) * walkSpeedFactor;
    }
    const bool fired = player.Update(static_cast<int32_t>(std::lround(step)));

    if (effects[0])
        effects[0]->Update(static_cast<float>(dt));
    if (effects[1] && (action == PersonAction::None || action == PersonAction::MoveWithBag))
        effects[1]->Update(static_cast<float>(dt));
    if (smallTrail) {
        // Started only when not already playing, so that a walk does not restart the trail on each
        // update.
        if (personWalkingAction(action) && smallTrail->GetState() != FxManager::PyroState::Playing)
            smallTrail->Start();
        else if (!personWalkingAction(action))
            smallTrail->Stop(false);
        smallTrail->Update(static_cast<float>(dt));
    }
    if (disappearTimer.Update(dt))
        Remove();
    return fired;
}

bool cPerson::UpdateAfterLevelEnd(int dt)
{
    // The animation's answer is dropped; the caller gets the one from Update.
    UpdateAnimation(dt);
    return Update(dt);
}

} // namespace Map
