// The daughters' spell: its keys, the warp, its walk and ladders, drawing its effect.
#include "game/map/cDaughtersSpell.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/map/mapLevel.h"

#include <cmath>

namespace Map {

namespace {

// Runs a person that is drawn only as a particle effect and travels by a delayed warp. WalkTo
// starts the warp timer and hands the path to the base class; Update steps the phases and advances
// the follower only while travelling or with no warp under way; Draw then puts the effect at the
// resulting place. Going home skips the warp and the walk. The warp phase, its timer, the layer
// and the climbing fields carry the state from one call to the next.
constexpr const char* kSpellSoundsFile = "data/person/sounds.ini";
constexpr const char* kSpellWarpSound = "GirlsWarp";
constexpr int kSpellLadderAnchorX = 8;
constexpr int32_t kSpellWarpLayer = 1;
constexpr int32_t kSpellRaisedLayer = -10;

} // namespace

cDaughtersSpell::cDaughtersSpell()
{
    // Effect 0 is the spell's own; a running trail never comes.
    for (FxManager::cSimplePyro*& effect : effects) {
        if (effect)
            effect->Delete();
        effect = nullptr;
    }
}

void cDaughtersSpell::OnEvent(const Game::cEvent&) {}

bool cDaughtersSpell::LoadFromIni(const char* file, const char* section)
{
    if (!file || !*file || !section || !*section)
        return false;
    const char* effectName = iniGetString(file, section, "effect", "");
    if (effectName && *effectName) {
        // The old effect goes before the new one is stored, so loading twice does not leave one
        // behind. Without the key the present effect stays.
        if (effects[0])
            effects[0]->Delete();
        effects[0] = new FxManager::cSimplePyro(effectName);
    }
    gatherSounds.Load(kSpellSoundsFile, iniGetString(file, section, "GatherSoundKey", ""));
    return cSubjectObject::LoadFromIni(file, section);
}

bool cDaughtersSpell::LoadAnimationsFromIni(const char*, const char*)
{
    return true;
}

bool cDaughtersSpell::UpdateAnimation(int dt)
{
    if (effects[0])
        effects[0]->Update(static_cast<float>(dt));
    return false;
}

void cDaughtersSpell::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Written after the base call, so this value is the one that remains.
    speed = gWorkerSpeed;
}

void cDaughtersSpell::SetKind(int32_t kindId)
{
    kind = kindId;
}

void cDaughtersSpell::StartWork(int, int32_t, int)
{
    state = PersonState::Working;
    // The effect stays off during the work; the next warp starts it again when its waiting phase
    // ends.
    StopEffect(0);
}

void cDaughtersSpell::WalkTo(const cPath& points, int32_t targetId, bool goingHome,
                             float walkSpeed)
{
    if (goingHome) {
        target = targetId;
        // A target on the map takes precedence over the path's end. With neither, the spell stays
        // where it is, and its action is still reset.
        if (const cObject* home = gMap ? gMap->FindById(targetId) : nullptr) {
            SetPositionInt(gPoint{static_cast<int32_t>(home->x), static_cast<int32_t>(home->y)});
        } else if (points.Count() > 0) {
            const sPathPoint& last = points.At(static_cast<unsigned>(points.Count() - 1));
            SetPositionInt(gPoint{last.x, last.y});
        }
        ResetAction();
        return;
    }
    // Each phase lasts one period of 1500 ms: the effect and sound start at about 1500 ms,
    // movement at 3000 ms, and the warp is over at 4500 ms.
    warpTimer.SetPeriod(kWarpPhaseMs);
    warpTimer.Start(0);
    warpPhase = SpellWarp::Waiting;
    layer = kSpellWarpLayer;
    cPerson::WalkTo(points, targetId, false, walkSpeed);
    // The follower is not advanced during the first two phases, so the spell is put on its
    // starting point now instead of waiting at its old place.
    SetPositionInt(follower.GetPosition().Round());
}

void cDaughtersSpell::CheckSpellLadders()
{
    cObjectQuery query("brokenPath", "VLadder");
    const gPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    cObject* ladder = nullptr;
    while (cObject* object = query.Next()) {
        if (object->HitTest(at)) {
            ladder = object;
            break;
        }
    }
    // Acts only on a change: the speed is scaled once on entering a ladder and restored once on
    // leaving. Passing straight from one ladder to another therefore keeps the first one's anchor.
    if (ladder && !climbing) {
        climbing = true;
        // A ladder at x 200 gives an anchor of 208, or 192 when it is flipped.
        ladderAnchorX = static_cast<int32_t>(ladder->x) +
                        (ladder->isFlipX ? -kSpellLadderAnchorX : kSpellLadderAnchorX);
        ladderAnchorY = static_cast<int32_t>(ladder->y);
        speedScale = kLadderSpeedScale;
        follower.SetSpeed(EffectiveSpeed());
    } else if (!ladder && climbing) {
        climbing = false;
        speedScale = 1.0f;
        follower.SetSpeed(EffectiveSpeed());
    }
}

bool cDaughtersSpell::Update(int dt)
{
    appearanceTimer.Update(dt);
    arrivalTimer.Update(dt);
    if (warpTimer.Update(dt)) {
        switch (warpPhase) {
        case SpellWarp::Waiting:
            StartEffect(0);
            PlaySound(kSpellWarpSound);
            warpPhase = SpellWarp::Warping;
            warpTimer.Start(0);
            break;
        case SpellWarp::Warping:
            warpPhase = SpellWarp::Travelling;
            warpTimer.Start(0);
            break;
        case SpellWarp::Travelling:
            warpPhase = SpellWarp::None;
            layer = 0;
            break;
        default:
            break;
        }
    }
    const bool walking = state == PersonState::Walking || state == PersonState::WalkingHome;
    // Tested after the timer step above, so the call that switches to Travelling already moves the
    // spell.
    if (walking && (warpPhase == SpellWarp::None || warpPhase == SpellWarp::Travelling)) {
        follower.SetSpeed(EffectiveSpeed());
        const bool reached = follower.Advance(static_cast<float>(dt));
        // Ladders are tested at the place left by the previous call, since x and y take the
        // follower's new position just below.
        CheckSpellLadders();
        // An empty path has no point to take a position from, so the spell keeps its own.
        if (follower.points.Count() > 0)
            SetPosition(follower.GetPosition());
        if (reached && follower.ended)
            ResetAction();
    }
    comeOutTimer.Update(dt);
    gatherSounds.Update(dt);
    return IsRemoved();
}

void cDaughtersSpell::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !effects[0])
        return;
    gPoint at{static_cast<int32_t>(std::lrintf(x)), static_cast<int32_t>(std::lrintf(y))};
    const bool walking = state == PersonState::Walking || state == PersonState::WalkingHome;
    // While the warp timer runs, the layer set by WalkTo stands. Afterwards a non-zero layer
    // height on the path selects the raised layer; otherwise the layer is 0 and the walk height is
    // taken off the drawn y.
    if (walking && warpTimer.IsStopped()) {
        if (follower.GetLayerHeight() != 0) {
            layer = kSpellRaisedLayer;
        } else {
            layer = 0;
            if (gMap)
                at.y -= static_cast<int32_t>(gMap->GetWalkHeightAt(at));
        }
    }
    // Only the drawn x is pinned to the ladder; the spell's own x goes on following the path.
    if (climbing)
        at.x = ladderAnchorX;
    effects[0]->SetPosition(static_cast<float>(at.x + gameSideOffset() + context->x),
                            static_cast<float>(at.y + context->y));
    effects[0]->Render();
}

} // namespace Map
