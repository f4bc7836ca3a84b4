// Map::cTrollCloud (type trollCloud): the troll's smoke cloud. Stages: 0 waits 6000 ms, 1 fades
// the picture in over 2000 ms, 2 shows it (event 106 posted on entry); the second time the troll
// is fed (event 105) the smoke stops and stage 3 fades the picture out over 8000 ms, after which
// the object removes itself.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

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
    // The base's, then the second event 105 stops the effect softly and starts stage 3.
    void OnEvent(const Game::cEvent& event) override;
    // The base's; the stage timer starts with 6000 ms, the effect is placed and started.
    void OnLevelLoaded() override;
    void SetPosition(gPointF point) override; // the effect's position follows
    bool UpdateAnimation(int dt) override;    // the base step and the effect's
    // The base's, then the stage timer (see the stages above); the removed bit.
    bool Update(int dt) override;
    // The picture with the stage's alpha, then the effect at the object's position.
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // event 105

    int32_t state = 0;
    FxManager::cSimplePyro* effect = nullptr; // owned
    Core::cTimer stageTimer;
    int32_t fedCount = 0; // events 105 heard

private:
    void StartStage(int32_t stage, int32_t period);
};

} // namespace Map
