// The night layer's drawing: the mesh of row strips into the render target, then the target
// stretched over the screen (see cDarkFog.h).
#include "core/util/cProfiler.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "game/fx/cDarkFog.h"

namespace {

const char kNightProfileSection[] = "RENDER_NIGHT";
constexpr int kNightShownWidth = 1376;
constexpr int kNightShownHeight = 768;

} // namespace

namespace Map {

void cDarkFog::Draw(const sDrawContext* context)
{
    (void)context;
    Core::cProfiler::Get()->Begin(kNightProfileSection);
    if (renderTarget && targetSprite) {
        Refresh();
        const sRenderState state = mapDefaultDrawState();
        grSetRenderTarget(renderTarget);
        grClear(renderTarget, 0u);
        for (int r = 0; r < kNightRows; ++r) {
            const size_t strip = static_cast<size_t>(r) * kNightStripVertices;
            ForEachRun(r, [&](int first, int count) {
                grDrawColoredMesh(state, count, &vertexPositions[(strip + first) * 2],
                                  &vertexColours[strip + first], count - 2, nullptr);
            });
        }
        grSetRenderTarget(nullptr);
        grDrawSprite(state, 0, 0, kNightShownWidth, kNightShownHeight, targetSprite, 0, 0,
                     kNightTargetWidth, kNightTargetHeight, 0xFF000000u, 0);
    }
    profilerEnd();
}

} // namespace Map
