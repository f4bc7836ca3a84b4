// The night layer's drawing: the mesh of row strips into the render target, then the target
// stretched over the screen (see cDarkFog.h).
#include "core/util/cProfiler.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "game/fx/cDarkFog.h"

#include <algorithm>

namespace {

const char kNightProfileSection[] = "RENDER_NIGHT";
constexpr int kNightShownWidth = 1376;
constexpr int kNightShownHeight = 768;

} // namespace

namespace Map {

sNightShown mapNightShown(int width, int height)
{
    // A game point x shows texel x * 852 / 1376; linear sampling reads the texels either side.
    const auto last = [](int size, int shown, int target, int vertices) {
        const int texel = static_cast<int>(static_cast<double>(size) * target / shown + 0.5);
        return std::clamp(texel / 3 + 2, 0, vertices - 1);
    };
    return {last(width, kNightShownWidth, kNightTargetWidth, kNightColumns),
            last(height, kNightShownHeight, kNightTargetHeight, kNightRows)};
}

bool mapNightShownRun(const sNightShown& shown, int first, int& count)
{
    count = std::min(first + count, 2 * (shown.lastColumn + 1)) - first;
    return count >= 3;
}

int mapNightMergeFlat(const float* positions, const uint32_t* colours, int count,
                      std::vector<float>& mergedPositions, std::vector<uint32_t>& mergedColours)
{
    mergedPositions.clear();
    mergedColours.clear();
    const int pairs = count / 2;
    const auto same = [&](int a, int b) {
        return colours[2 * a] == colours[2 * b] && colours[2 * a + 1] == colours[2 * b + 1];
    };
    for (int k = 0; k < count; ++k) {
        const int pair = k / 2;
        if (count % 2 == 0 && pair > 0 && pair < pairs - 1 && same(pair - 1, pair) &&
            same(pair, pair + 1))
            continue;
        mergedPositions.push_back(positions[2 * k]);
        mergedPositions.push_back(positions[2 * k + 1]);
        mergedColours.push_back(colours[k]);
    }
    return static_cast<int>(mergedColours.size());
}

void cDarkFog::Draw(const sDrawContext* context)
{
    (void)context;
    Core::cProfiler::Get()->Begin(kNightProfileSection);
    if (renderTarget && targetSprite) {
        Refresh();
        const sRenderState state = mapDefaultDrawState();
        int width = 0, height = 0;
        grGetGameSize(&width, &height);
        const sNightShown shown = mapNightShown(width, height);
        grSetRenderTarget(renderTarget);
        grClear(renderTarget, 0u);
        for (int r = 0; r <= shown.lastRow; ++r) {
            const size_t strip = static_cast<size_t>(r) * kNightStripVertices;
            ForEachRun(r, [&](int first, int count) {
                if (!mapNightShownRun(shown, first, count))
                    return;
                const int kept = mapNightMergeFlat(&vertexPositions[(strip + first) * 2],
                                                   &vertexColours[strip + first], count,
                                                   m_runPositions, m_runColours);
                grDrawColoredMesh(state, kept, m_runPositions.data(), m_runColours.data(),
                                  kept - 2, nullptr);
            });
        }
        grSetRenderTarget(nullptr);
        grDrawSprite(state, 0, 0, kNightShownWidth, kNightShownHeight, targetSprite, 0, 0,
                     kNightTargetWidth, kNightTargetHeight, 0xFF000000u, 0);
    }
    profilerEnd();
}

} // namespace Map
