// Map::cTorch (type "torch"): a light that burns for its timeout after lighting and then burns
// out: its radius shrinks over 1500 ms to 100 (or its own radius when smaller), it shows no glow
// and may be lit again. Its level key `state` says whether it starts lit.
#pragma once

#include "game/fx/cBurningLight.h"

namespace Map {

class cTorch : public cBurningLight {
public:
    cTorch() = default;

protected:
    int32_t ReadState(const char* file, const char* section) override; // `state`, 0 when missing
    void PrepareFire() override; // the carried effect stopped
    bool BurnsOut() override { return true; }
};

} // namespace Map
