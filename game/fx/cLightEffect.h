// Map::cLightEffect (type "lighteffect"): a light that keeps burning once lit, with its own
// "MapFire" effect drawn over its glow. It starts burning unless made unlit (SetUnlit).
#pragma once

#include "game/fx/cBurningLight.h"

namespace Map {

class cLightEffect : public cBurningLight {
public:
    cLightEffect() = default;

    // The glow over the object, then the own fire at the object's screen point (the fire is
    // not drawn a second time with the subject's effects).
    void Draw(const sDrawContext* context) override;

protected:
    int32_t ReadState(const char* file, const char* section) override; // always burning
    // A fresh "MapFire" in place of effect 0 (the old one destroyed), never mirrored, started.
    void PrepareFire() override;
    bool BurnsOut() override { return false; }
    void DrawOwnFire(const sDrawContext* context) override;

    FxManager::cSimplePyro* ownFire = nullptr; // effect 0 since level load (owned there)
};

} // namespace Map
