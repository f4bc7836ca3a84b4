// The night layer's drawing: the mesh of row strips into the render target, then the target
// stretched over the screen (see cDarkFog.h).
#include "core/util/cProfiler.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/grStrip.h"
#include "game/fx/cDarkFog.h"

#include <algorithm>

namespace {

const char kNightProfileSection[] = "RENDER_NIGHT";
constexpr int kNightShownWidth = 1376;
constexpr int kNightShownHeight = 768;

// Row strips that are each one quad of one colour over the same columns, drawn as one quad: the
// same pixels (each written once over the cleared target) with the same colour.
struct sNightQuad {
    bool open = false;
    float left = 0, right = 0, top = 0, bottom = 0;
    uint32_t colour = 0;

    // Takes a row strip (as mapNightMergeFlat left it) that continues the quad or may start one.
    bool Extend(int count, const std::vector<float>& positions, const std::vector<uint32_t>& colours)
    {
        if (count != 4 || colours[1] != colours[0] || colours[2] != colours[0] || colours[3] != colours[0])
            return false;
        const float l = positions[0], t = positions[1], b = positions[3], r = positions[4];
        if (!open) {
            *this = {true, l, r, t, b, colours[0]};
            return true;
        }
        if (l != left || r != right || t != bottom || colours[0] != colour)
            return false;
        bottom = b;
        return true;
    }
    void Draw(const sRenderState& state)
    {
        if (!open)
            return;
        open = false;
        const float positions[8] = {left, top, left, bottom, right, top, right, bottom};
        const uint32_t colours[4] = {colour, colour, colour, colour};
        grDrawColoredMesh(state, 4, positions, colours, 2, nullptr);
    }
};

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
    // The caller's vectors lend their storage to the strip and take it back.
    sGrStrip strip;
    strip.positions.swap(mergedPositions);
    strip.colours.swap(mergedColours);
    grStripDropFlatPairs(positions, colours, nullptr, count, strip);
    mergedPositions.swap(strip.positions);
    mergedColours.swap(strip.colours);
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
        // Rows that are one quad of one colour, like the row above, lengthen its quad.
        sNightQuad quad;
        for (int r = 0; r <= shown.lastRow; ++r) {
            const size_t strip = static_cast<size_t>(r) * kNightStripVertices;
            m_rowRuns.clear();
            ForEachRun(r, [&](int first, int count) {
                if (mapNightShownRun(shown, first, count))
                    m_rowRuns.push_back({first, count});
            });
            for (const std::pair<int, int>& run : m_rowRuns) {
                const int kept = mapNightMergeFlat(&vertexPositions[(strip + run.first) * 2],
                                                   &vertexColours[strip + run.first], run.second,
                                                   m_runPositions, m_runColours);
                if (m_rowRuns.size() == 1 && quad.Extend(kept, m_runPositions, m_runColours))
                    continue;
                quad.Draw(state);
                if (m_rowRuns.size() == 1 && quad.Extend(kept, m_runPositions, m_runColours))
                    continue;
                grDrawColoredMesh(state, kept, m_runPositions.data(), m_runColours.data(),
                                  kept - 2, nullptr);
            }
            if (m_rowRuns.empty())
                quad.Draw(state);
        }
        quad.Draw(state);
        grSetRenderTarget(nullptr);
        grDrawSprite(state, 0, 0, kNightShownWidth, kNightShownHeight, targetSprite, 0, 0,
                     kNightTargetWidth, kNightTargetHeight, 0xFF000000u, 0);
    }
    profilerEnd();
}

} // namespace Map
