// The night layer's lights, levels and darkness test (see cDarkFog.h).
#include "game/fx/cDarkFog.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/graphics/grSprite.h"
#include "game/fx/cLightSource.h"
#include "game/map/mapLevel.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// The night layers that exist: the level's reference is given out only while it names one, so
// no one looks through a reference to an object already deleted.
std::vector<cDarkFog*>& nightLayersAlive()
{
    // Built at the first call, so a night layer can register itself whatever the order in which
    // statics are initialised.
    static std::vector<cDarkFog*> alive;
    return alive;
}

} // namespace

cDarkFog::cDarkFog()
    : vertexPositions(static_cast<size_t>(kNightRows) * kNightStripVertices * 2, 0.0f),
      vertexColours(static_cast<size_t>(kNightRows) * kNightStripVertices, 0u),
      levels(static_cast<size_t>(kNightColumns) * kNightRows, kNightBaseLevel)
{
    layer = kNightLayer;
    SetFlag(OBJECT_CLICKABLE, false);
    // Pairs with the erase in the destructor: an object is in the list exactly as long as it
    // exists.
    nightLayersAlive().push_back(this);
}

cDarkFog::~cDarkFog()
{
    // The sprite was created from the render target, so it is released before it.
    if (targetSprite)
        grReleaseSprite(targetSprite);
    targetSprite = nullptr;
    if (renderTarget)
        grReleaseRenderTarget(renderTarget);
    renderTarget = nullptr;
    // Another night layer may hold the reference by now, and that one has to stay.
    if (gNightObject == this)
        gNightObject = nullptr;
    std::vector<cDarkFog*>& alive = nightLayersAlive();
    // Erasing needs a valid position. The constructor's single push and the deleted copy
    // operations guarantee that the entry is found.
    alive.erase(std::find(alive.begin(), alive.end(), this));
}

bool cDarkFog::Update(int dt)
{
    // The levels are not touched here. An intensity that differs afterwards is noticed by
    // LightsChanged at the next Refresh.
    for (cLightSource* light : lights)
        lightUpdateFlicker(light, dt);
    return false;
}

void cDarkFog::OnLevelLoaded()
{
    // A repeated level load replaces the earlier pair instead of leaking it.
    if (targetSprite)
        grReleaseSprite(targetSprite);
    if (renderTarget)
        grReleaseRenderTarget(renderTarget);
    renderTarget = grCreateRenderTarget(kNightTargetWidth, kNightTargetHeight);
    targetSprite = renderTarget ? grCreateRenderTargetSprite(renderTarget) : nullptr;
    layer = kNightLoadedLayer;
    columns = kNightColumns;
    rows = kNightRows;
    for (int r = 0; r < kNightRows; ++r) {
        // Cells lie 3 target pixels apart, as 156 rows x 3 = 468. Row 2, column 5 gets the
        // vertices (15, 6) and (15, 9); the lower edge of a strip is the upper edge of the next.
        float* strip = &vertexPositions[static_cast<size_t>(r) * kNightStripVertices * 2];
        for (int c = 0; c < kNightColumns; ++c) {
            strip[4 * c + 0] = static_cast<float>(3 * c);
            strip[4 * c + 1] = static_cast<float>(3 * r);
            strip[4 * c + 2] = static_cast<float>(3 * c);
            strip[4 * c + 3] = static_cast<float>(3 * r + 3);
        }
    }
}

void cDarkFog::AddLight(cLightSource* light)
{
    lights.PushBack(light);
    lightRestartFlicker(light);
}

int32_t cDarkFog::RemoveLight(cLightSource* light)
{
    const int count = lights.Count();
    // The count serves as the "not found" value, since no valid index reaches it.
    int found = count;
    for (int i = 0; i < count; ++i)
        if (lights.At(static_cast<unsigned>(i)) == light) {
            found = i;
            break;
        }
    if (found == count)
        return count;
    // The list is rebuilt without the one index found. Skipping by index and not by pointer keeps
    // a second entry of the same light, and the others stay in order.
    gSmallArray<cLightSource*, 20> kept;
    for (int i = 0; i < count; ++i)
        if (i != found)
            kept.PushBack(lights.At(static_cast<unsigned>(i)));
    lights.Assign(kept);
    return found;
}

bool cDarkFog::IsDark(gPoint mapPoint)
{
    const float x = static_cast<float>(mapPoint.x + gameSideOffset());
    // Rounding picks the nearest cell, because a cell's level is computed at the point column x
    // width, row x height. An offset x of 100 gives 20.79, so column 21; a y of 50 gives 10.16, so
    // row 10.
    const long column = std::lround(x / kNightCellWidth);
    const long row = std::lround(static_cast<float>(mapPoint.y) / kNightCellHeight);
    if (column < 0 || column >= kNightColumns || row < 0 || row >= kNightRows)
        return true;
    return GetLevel(static_cast<int>(column), static_cast<int>(row)) <= kNightDarkLevel;
}

float cDarkFog::GetLevel(int column, int row)
{
    if (column < 0 || column >= kNightColumns || row < 0 || row >= kNightRows)
        return 0.0f;
    // Brought up to date on each read, so a light moved since the last drawing already counts for
    // IsDark.
    Refresh();
    // Levels are stored column by column, while the vertex arrays are stored row by row; the two
    // indices must not be mixed up.
    return levels[static_cast<size_t>(column) * kNightRows + row];
}

bool cDarkFog::LightsChanged() const
{
    // The flag matters for a level without lights: both counts are 0 then, and without it the
    // first computation would be skipped and the mesh would stay transparent.
    if (!m_computedOnce || m_computed.size() != static_cast<size_t>(lights.Count()))
        return true;
    for (size_t i = 0; i < m_computed.size(); ++i) {
        const cLightSource* light = lights.At(static_cast<unsigned>(i));
        const sComputedLight& seen = m_computed[i];
        // Entries are compared position by position, so a changed order also counts as a change.
        if (light != seen.light)
            return true;
        if (light && (light->x != seen.x || light->y != seen.y || light->radius != seen.radius ||
                      light->intensity != seen.intensity))
            return true;
    }
    return false;
}

void cDarkFog::Refresh()
{
    if (LightsChanged())
        Recompute();
}

void cDarkFog::AddLightToLevels(const cLightSource& light)
{
    // Written as a negation so that a radius that is not a number is turned away too.
    const float radius = light.radius;
    if (!(radius > 0.0f))
        return; // no cell lies closer than a radius of 0
    const float lx = static_cast<float>(light.x);
    const float ly = static_cast<float>(light.y);
    // Cells outside these ranges lie a radius or more away on one axis alone.
    const int c0 = std::max(0, static_cast<int>(std::floor((lx - radius) / kNightCellWidth)));
    // A light wholly off the grid leaves an empty range. With x = -100 and radius 50, c0 is 0 and
    // c1 is -10, so the loop does not run.
    const int c1 =
        std::min(kNightColumns - 1, static_cast<int>(std::ceil((lx + radius) / kNightCellWidth)));
    // The vertical distance is multiplied by 1.3 below, so a radius of 130 reaches only 100 pixels
    // up and down.
    const float reachY = radius / kNightVerticalFactor;
    const int r0 = std::max(0, static_cast<int>(std::floor((ly - reachY) / kNightCellHeight)));
    const int r1 =
        std::min(kNightRows - 1, static_cast<int>(std::ceil((ly + reachY) / kNightCellHeight)));
    const float intensity = light.intensity;
    for (int c = c0; c <= c1; ++c) {
        const float dx = static_cast<float>(c) * kNightCellWidth - lx;
        float* column = &levels[static_cast<size_t>(c) * kNightRows];
        for (int r = r0; r <= r1; ++r) {
            const float dy = (static_cast<float>(r) * kNightCellHeight - ly) * kNightVerticalFactor;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < radius) {
                // The light falls off with the square of the remaining share: halfway out, 0.5 x
                // 0.5 x an intensity of 1 adds 0.25, which lifts an unlit cell from 0.01 to 0.26.
                const float share = 1.0f - d / radius;
                float level = column[r] + share * share * intensity;
                column[r] = level > 1.0f ? 1.0f : level;
            }
        }
    }
}

void cDarkFog::Recompute()
{
    ++recomputeCount;
    // Lights add to what is there, so each computation has to start from the base level.
    std::fill(levels.begin(), levels.end(), kNightBaseLevel);
    m_computed.clear();
    for (const cLightSource* light : lights) {
        if (!light) {
            // A null light still gets a record. Otherwise the record count would differ from the
            // light count and every Refresh would compute again.
            m_computed.push_back({nullptr, 0, 0, 0.0f, 0.0f});
            continue;
        }
        AddLightToLevels(*light);
        m_computed.push_back({light, light->x, light->y, light->radius, light->intensity});
    }
    for (int c = 0; c < kNightColumns; ++c) {
        float* column = &levels[static_cast<size_t>(c) * kNightRows];
        for (int r = 0; r < kNightRows; ++r) {
            if (column[r] > 1.0f)
                column[r] = 1.0f;
            float darkness = (1.0f - column[r]) * 255.0f;
            // The bounds keep the value within the 8 bits that the shift moves into the alpha
            // byte. The base level 0.01 gives 252.45, so alpha 252; level 1 gives alpha 0, which
            // ForEachRun can skip.
            darkness = darkness < 0.0f ? 0.0f : (darkness > 255.0f ? 255.0f : darkness);
            const uint32_t colour = static_cast<uint32_t>(darkness) << 24;
            uint32_t* strip = &vertexColours[static_cast<size_t>(r) * kNightStripVertices];
            // Both vertices of the pair take the cell's colour, so a strip shades from column to
            // column but not from top to bottom.
            strip[2 * c] = colour;
            strip[2 * c + 1] = colour;
        }
    }
    m_computedOnce = true;
}

cDarkFog* mapNightLayer()
{
    // gNightObject is only compared here, not followed, and the pointer returned comes from the
    // list.
    for (cDarkFog* night : nightLayersAlive())
        if (night == gNightObject)
            return night;
    return nullptr;
}

} // namespace Map
