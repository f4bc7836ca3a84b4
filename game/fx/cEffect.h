// Map::cEffect: a map object that carries one named particle effect at a point; spawned by the
// map (cMap::SpawnEffect), it lives for a set time and reports itself finished once its
// particles are gone, after which the map deletes it.
//
// Stand-in: the effect name with its id rule, the lifetime, the finished answer, Remove as a
// soft stop, drawing and the spawned effects' events 86 and 88. The level keys, the start on
// event 195 and the end outside the fog come with the effect objects.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
}

namespace Map {

class cEffect : public cObject {
public:
    cEffect() = default;
    ~cEffect() override; // destroys the effect first
    cEffect(const cEffect&) = delete;
    cEffect& operator=(const cEffect&) = delete;

    // Event 86 stops an effect named "Quill" softly; event 88 one named "Berry" whose point is
    // the object's (both truncated).
    void OnEvent(const Game::cEvent& event) override;
    // With an effect a soft stop (the map deletes the object once its particles are gone);
    // without one the removed bit at once.
    void Remove() override;
    void SetPosition(gPointF point) override; // the effect's position follows
    // The base step, then the effect's; the effect's answer (the base's without an effect).
    bool UpdateAnimation(int dt) override;
    // Finished: false without an effect. A lifetime above 0 stops the effect softly once reached.
    // Whether the effect has stopped.
    bool Update(int dt) override;
    // The effect moved by the render offset and rendered.
    void Draw(const sDrawContext* context) override;

    // Stores the name, makes the effect of that name placed at the object's whole-number
    // position; an object without an id takes the name id of "eff<n>" (n counts up from 0 for
    // every effect).
    void SetEffect(const char* effectName);

    FxManager::cSimplePyro* effect = nullptr; // owned
    int32_t lifetime = -1;                    // ms; 0 or less: no limit
    int32_t elapsed = 0;                      // ms counted towards the lifetime
    bool waiting = false;
    gFixedString<32> effectName;
    bool deleteOutsideFog = false;

    static int32_t idCounter; // the next n of "eff<n>"
};

} // namespace Map
