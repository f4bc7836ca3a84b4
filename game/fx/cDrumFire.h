// Map::cDrumFire (type fx, sub-type drumfire): a fire effect by the drums that goes out on the
// drums' beat (GameEvent::DrumsBeat) and removes itself once its particles are gone. Its fields are
// those of the effect object with an effect name of 20 characters.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

class cDrumFire : public cObject {
public:
    cDrumFire() = default;
    ~cDrumFire() override; // destroys the effect first
    cDrumFire(const cDrumFire&) = delete;
    cDrumFire& operator=(const cDrumFire&) = delete;

    // The base's, then GameEvent::DrumsBeat stops the effect softly.
    void OnEvent(const Game::cEvent& event) override;
    // The effect object's keys and start.
    bool LoadFromIni(const char* file, const char* section) override;
    void SetPosition(gPointF point) override; // the effect's position follows
    bool UpdateAnimation(int dt) override;    // as the effect object's
    // Lifetime and fog as the effect object's; once the effect has stopped, Remove. Always false.
    bool Update(int dt) override;
    // The effect's position set to the map position, then rendered (the instances stay).
    void Draw(const sDrawContext* context) override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // GameEvent::DrumsBeat

    void SetEffect(const char* effectName); // as cEffect::SetEffect

    FxManager::cSimplePyro* effect = nullptr; // owned
    int32_t lifetime = -1;
    int32_t elapsed = 0;
    bool waiting = false;
    gFixedString<20> effectName;
    bool deleteOutsideFog = false;
};

} // namespace Map
