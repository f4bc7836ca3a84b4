// The witch's cut scenes of levels 1 and 33 (level types "Witch_1lvl", "Witch_33lvl"): once the
// level has loaded she appears (400 ms of her appear effect alone), idles, laughs and casts a
// ball that flies 2000 ms from beside her to the object she bewitches (GameEvent::WitchCasts naming
// it), idles again, calls the evil smoke (GameEvent::WitchCasts naming "EvilSmoke1") and leaves the
// map 2000 ms later. Map::cWitch_1lvl throws a fireball at "Totem11"; Map::cWitch_33lvl an ice ball
// at "IceHeart1", posts GameEvent::Witch33Step as she leaves and is drawn mirrored against her
// section's flip. Not clickable. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
class cBezierPyro;
} // namespace FxManager

namespace Map {

enum class WitchSceneState : int32_t {
    Appearing = 0, // the appear effect only; she is not drawn
    FirstIdle = 1,
    Laughing = 2,
    Casting = 3, // the ball flies after castTimer
    LastIdle = 4,
    Leaving = 5, // after the smoke's cast; then removed
};

// Animation slots of the cut-scene witch.
enum : int {
    WITCHSCENE_SLOT_IDLE = 0,
    WITCHSCENE_SLOT_LAUGH = 1,
    WITCHSCENE_SLOT_CAST = 2,
};

constexpr int32_t kWitchSceneAppearMs = 400;
constexpr int32_t kWitchSceneBallDelayMs = 1000; // into the cast
constexpr int32_t kWitchSceneFlightMs = 2000;
constexpr int32_t kWitchSceneLeaveMs = 2000;
constexpr float kWitchSceneBallStartDx = 60.0f; // the ball starts beside her
constexpr float kWitchSceneBallLift = 100.0f;

// What tells the two scenes apart.
struct sWitchSceneScript {
    const char* soundSection; // of "data/flyingwitch/sounds.ini"
    const char* ballEffect;
    const char* targetName;   // the section her ball bewitches
    float ballStartDx;        // the ball's start beside her
    bool postsLeaving;        // GameEvent::Witch33Step as she leaves
    bool drawnMirrored;       // drawn against her section's flip
};

class cWitchCutScene : public cObject {
public:
    explicit cWitchCutScene(const sWitchSceneScript& script); // slots and effects; unclickable
    ~cWitchCutScene() override;                                 // the effects

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // base keys, the sounds
    // The appearance starts: 400 ms, slot 0, the appear effect, the ball's path to the target.
    void OnLevelLoaded() override;
    // The effects and sounds; the ball's hit, its launch and the states (see the .cpp).
    bool Update(int dt) override;
    // Unless hidden: once appeared, the current slot; then both effects.
    void Draw(const sDrawContext* context) override;

    // ---- Data, in order -----------------------------------------------------------------------
    sWitchSceneScript script;
    WitchSceneState state = WitchSceneState::Appearing;
    Core::cTimer stateTimer;
    Core::cTimer flightTimer;
    Core::cTimer castTimer;
    FxManager::cSimplePyro* appear = nullptr;
    FxManager::cBezierPyro* ball = nullptr;
    gPointF target;
    Core::cObjectSounds sounds;

private:
    void NextState();
};

class cWitch_1lvl : public cWitchCutScene {
public:
    cWitch_1lvl();
};

class cWitch_33lvl : public cWitchCutScene {
public:
    cWitch_33lvl();
};

} // namespace Map
