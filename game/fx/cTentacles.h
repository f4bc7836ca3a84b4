// Map::cTentacles (type tentacles): tentacles that sink (animation slot 1, fading out) once the
// fog no longer covers them.
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cTentacles : public cObject {
public:
    cTentacles() = default;

    // The base's; while slot 0 plays and a fog exists, slot 1 once the fog no longer covers the
    // point. The removed bit.
    bool Update(int dt) override;
    // While slot 1 plays: drawn with alpha (1 - its progress) x 255; otherwise the base's.
    void Draw(const sDrawContext* context) override;
};

} // namespace Map
