// Map::cTrollCloud (type trollCloud): the troll's smoke cloud. Stages (TrollCloudState): it waits
// 6000 ms, fades the picture in over 2000 ms, then shows it (GameEvent::TrollCloudStep posted on
// entry); the second time the troll is fed (GameEvent::TrollFed) the smoke stops and the picture
// fades out over 8000 ms, after which the object removes itself.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

// The stage of the cloud.
enum class TrollCloudState : int32_t {
    Waiting = 0,   // kWaitMs before the picture shows
    FadingIn = 1,  // the picture fades in over kFadeInMs
    Shown = 2,     // the picture shown
    FadingOut = 3, // the picture fades out over kFadeOutMs, then the object goes
};

class cTrollCloud : public cObject {
public:
    static constexpr int32_t kWaitMs = 6000;
    static constexpr int32_t kFadeInMs = 2000;
    static constexpr int32_t kFadeOutMs = 8000;

    cTrollCloud(); // clickable
    ~cTrollCloud() override; // destroys the effect first
    cTrollCloud(const cTrollCloud&) = delete;
    cTrollCloud& operator=(const cTrollCloud&) = delete;

    // The base keys; the effect "TrollCloud" is made.
    bool LoadFromIni(const char* file, const char* section) override;
    // The base's, then the second GameEvent::TrollFed stops the effect softly and starts fading
    // out.
    void OnEvent(const Game::cEvent& event) override;
    // The base's; the stage timer starts with 6000 ms, the effect is placed and started.
    void OnLevelLoaded() override;
    void SetPosition(gPointF point) override; // the effect's position follows
    bool UpdateAnimation(int dt) override;    // the base step and the effect's
    // The base's, then the stage timer (see the stages above); the removed bit.
    bool Update(int dt) override;
    // The picture with the stage's alpha, then the effect at the object's position.
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // GameEvent::TrollFed

    TrollCloudState state = TrollCloudState::Waiting;
    FxManager::cSimplePyro* effect = nullptr; // owned
    Core::cTimer stageTimer;
    int32_t fedCount = 0; // GameEvent::TrollFed heard

private:
    void StartStage(TrollCloudState stage, int32_t period);
};

} // namespace Map
