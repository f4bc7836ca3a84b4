// A map object drawn alone on the capturing recorder device, as the map draws it now (the map's
// shake offset kept), with its textures' pixels when asked. An object's Draw only draws (an
// effect it carries is put at the object's point, as every frame puts it).
#pragma once

#include "engine/graphics/grDevice.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "support/rdDrawCapture.h"

#include <utility>
#include <vector>

inline std::vector<sCapturedDraw> objectDrawAlone(const Map::cObject* object, bool texels = true)
{
    const bool captured = rdCaptureDraws();
    rdCaptureDraws() = true;
    rdCaptureTexels() = texels;
    rdCapturedDraws().clear();
    if (grBeginScene()) {
        Map::sDrawContext context;
        context.y = gMap ? gMap->GetShakeOffset() : 0;
        const_cast<Map::cObject*>(object)->Draw(&context); // Draw is not const
        grEndScene();
    }
    std::vector<sCapturedDraw> drawn = std::move(rdCapturedDraws());
    rdCapturedDraws().clear();
    rdCaptureTexels() = false;
    rdCaptureDraws() = captured;
    return drawn;
}
