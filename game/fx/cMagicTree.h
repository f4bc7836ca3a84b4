// Map::cMagicTree (type MagicTree): a tree with the "MagicTree" particle effect around it,
// playing from its creation.
#pragma once

#include "game/map/cObject.h"

namespace FxManager {
class cSimplePyro;
}

namespace Map {

class cMagicTree : public cObject {
public:
    cMagicTree(); // not clickable; the effect made and started
    ~cMagicTree() override; // destroys the effect first
    cMagicTree(const cMagicTree&) = delete;
    cMagicTree& operator=(const cMagicTree&) = delete;

    bool UpdateAnimation(int dt) override; // the base step, then the effect's at the position
    // The base's, then the effect placed at the object's position and rendered.
    void Draw(const sDrawContext* context) override;

    FxManager::cSimplePyro* effect = nullptr; // owned
};

} // namespace Map
