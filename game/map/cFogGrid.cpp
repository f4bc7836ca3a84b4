// Map::cFogGrid.
#include "game/map/cFogGrid.h"

#include "core/util/cBinaryStream.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/sRenderState.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// Keeps the fog as a mesh of vertex opacities, changes them as areas open or darken, and draws the
// mesh as triangle strips. Events either reshape an ellipse at once or queue a record, which
// Update grows step by step through the same ellipse code. When enough areas are counted and an
// opening has ended, UpdateAnimation fades every vertex towards clear. The arrays have a fixed
// size and row stride whatever the screen, while the column and row counts set by Init bound
// lookups, ellipses and drawing; before Init they are 0, so these find nothing.
constexpr int kFogVertexCount = cFogGrid::kMaxRows * cFogGrid::kMaxColumns * 2;
constexpr float kFogTextureSize = 2048.0f;
constexpr int kFogTextureShift = 341; // u of column 0 is 341 / 2048

// Alpha has to be within 0..255, because the shift drops higher bits: 300 would come out as 44.
// Callers whose value could leave the range clamp it first.
uint32_t fogWhite(int alpha)
{
    return (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
}

int fogAlphaOf(uint32_t colour)
{
    return static_cast<int>(colour >> 24);
}

} // namespace

cFogGrid::cFogGrid()
    : m_positions(kFogVertexCount * 2, 0.0f), m_uvs(kFogVertexCount * 2, 0.0f),
      m_colours(kFogVertexCount, fogWhite(0))
{
    m_reveals.reserve(20);
}

// The column count is b plus its remainder by 4, then capped: width 1366 gives b = 138, remainder
// 2, so 140 columns; width 1024 gives 104 and no extra. Height 768 gives 78 rows.
void cFogGrid::Init(int width, int height)
{
    const int b = width / kCell + 2;
    m_columns = std::clamp(b + b % 4, 0, kMaxColumns);
    m_rows = std::clamp(height / kCell + 2, 0, kMaxRows);
    // Fills the whole arrays, not just the columns in use, since Index steps by kMaxColumns per
    // row.
    for (int row = 0; row < kMaxRows; ++row)
        for (int column = 0; column < kMaxColumns; ++column)
            for (int lower = 0; lower < 2; ++lower) {
                const int i = Index(column, row, lower != 0);
                m_uvs[2 * i] = static_cast<float>(kCell * column + kFogTextureShift) / kFogTextureSize;
                m_uvs[2 * i + 1] = static_cast<float>(kCell * row + kCell * lower) / kFogTextureSize;
            }
    RefreshPositions(kGridShift, 0, 0);
    ClearAll();
}

int cFogGrid::Alpha(int column, int row, bool lower) const
{
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return 0;
    return fogAlphaOf(m_colours[Index(column, row, lower)]);
}

void cFogGrid::SetAlpha(int column, int row, bool lower, int alpha)
{
    // Bounded by the array size, unlike Alpha, so a vertex beyond the current columns or rows can
    // be set yet still reads back as 0.
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows)
        return;
    m_colours[Index(column, row, lower)] = fogWhite(std::clamp(alpha, 0, 255));
}

void cFogGrid::ClearAll()
{
    std::fill(m_colours.begin(), m_colours.end(), fogWhite(0));
}

bool cFogGrid::ReadOpacities(Core::cBinaryStream& stream)
{
    // The full block is checked before the first read, so a short stream leaves a cleared grid and
    // not a half-filled one. The block covers the maximum grid whatever the screen size.
    if (stream.Size() - stream.Position() < kOpacityBytes) {
        ClearAll();
        return false;
    }
    for (int row = 0; row < kMaxRows; ++row)
        for (int column = 0; column < kMaxColumns; ++column)
            for (int lower = 0; lower < 2; ++lower) {
                float value = stream.ReadFloat();
                if (!(value > 0.0f)) // NaN too
                    value = 0.0f;
                value = std::min(value, 1.0f);
                // Rounded, not truncated: 0.5 gives 127.5 and so alpha 128.
                m_colours[Index(column, row, lower != 0)] =
                    fogWhite(static_cast<int>(std::lround(m_opacityScale * value)));
            }
    return true;
}

// Each vertex is judged by u, its squared distance from the centre measured in radii: 0 at the
// centre, 1 on the rim. Vertices at u of 1 or more keep their alpha.
void cFogGrid::RevealEllipse(bool reveal, int x, int y, int rx, int ry, int sideOffset)
{
    if (rx == 0)
        return; // no area: nothing to open (and no division by zero)
    if (ry == 0)
        ry = rx;
    const int gx = x - sideOffset + kGridShift;
    const int m = std::max(rx, ry);
    // The centre is snapped to the middle of its cell, so the nearest vertices are 5 away on both
    // axes. Very small ellipses therefore touch nothing: radius 7 gives u = 50 / 49, while radius
    // 8 gives 50 / 64 and reaches the four corners.
    const int fx = gx / kCell * kCell;
    const int cx = fx + kCell / 2;
    const int cy = y / kCell * kCell + kCell / 2;
    const float rx2 = static_cast<float>(rx) * static_cast<float>(rx);
    const float ry2 = static_cast<float>(ry) * static_cast<float>(ry);

    // A generous box around the larger radius, cut to the grid in use; it only limits the work,
    // since the test on u decides which vertices change.
    const int rowFirst = std::max((cy - m - 50) / kCell - 1, 0);
    const int rowLast = std::min((m + cy + 50) / kCell + 1, m_rows - 1);
    const int columnFirst = std::max((fx - m - 45) / kCell - 1, 0);
    const int columnLast = std::min((fx + m + 55) / kCell + 1, m_columns - 1);
    for (int row = rowFirst; row <= rowLast; ++row)
        for (int column = columnFirst; column <= columnLast; ++column)
            for (int lower = 0; lower < 2; ++lower) {
                const float dx = static_cast<float>(kCell * column - cx);
                const float dy = static_cast<float>(kCell * row + kCell * lower - cy);
                const float u = dx * dx / rx2 + dy * dy / ry2;
                if (u >= 1.0f)
                    continue;
                // v is 0 up to u = 0.2 and rises to just under 0.9 at the rim. At u = 0.6 it is
                // 0.45, so a reveal caps alpha at 114 and a cover sets 140.
                const float v = std::clamp((u - 0.2f) * 1.25f * 0.9f, 0.0f, 1.0f);
                uint32_t& colour = m_colours[Index(column, row, lower != 0)];
                const int alpha = fogAlphaOf(colour);
                int next;
                // A reveal takes the minimum, so overlapping reveals never bring fog back. A cover
                // skips vertices at alpha 0, so ground that is fully clear stays clear.
                if (reveal)
                    next = u < 0.2f ? 0 : std::min(alpha, static_cast<int>(m_opacityScale * v));
                else if (alpha == 0)
                    next = 0;
                else
                    next = u < 0.2f ? 255 : static_cast<int>(m_opacityScale * (1.0f - v));
                colour = fogWhite(std::clamp(next, 0, 255));
            }
}

bool cFogGrid::IsFogged(int x, int y, int sideOffset) const
{
    const int gx = x - sideOffset + kGridShift;
    // Tested before dividing, because integer division rounds towards zero and would put -5 into
    // cell 0.
    if (gx < 0 || y < 0)
        return false;
    const int column = gx / kCell;
    const int row = y / kCell;
    if (column >= m_columns || row >= m_rows)
        return false;
    return fogAlphaOf(m_colours[Index(column, row, false)]) >= kFoggedAlpha;
}

// Leaves the area count and the vertex opacities alone; those are set through SetAreaCount and
// ReadOpacities or ClearAll.
void cFogGrid::ResetLevel()
{
    m_allOpened = false;
    m_fadingOut = false;
    m_openedCount = 0;
    m_reveals.clear();
}

void cFogGrid::AddRecord(bool reveal, int x, int y, int rx, int ry, int duration, int delay,
                         bool removeWhenDone)
{
    cFogReveal record;
    record.delay.SetPeriod(delay);
    record.delay.Start(0);
    record.radiusX.Setup(duration, 0.0f, static_cast<float>(rx));
    record.radiusY.Setup(duration, 0.0f, static_cast<float>(ry));
    record.x = x;
    record.y = y;
    record.removeWhenDone = removeWhenDone;
    record.reveal = reveal;
    m_reveals.push_back(record);
}

void cFogGrid::OnEvent(const Game::cEvent& event, int sideOffset)
{
    // The ellipse code subtracts the side offset again. A queued record keeps the offset added
    // here, so Update must be given the same one for the ellipse to stay on its map point.
    const int x = event.x + sideOffset;
    if (event.type == GameEvent::FogAreaOpens) {
        // Counted when the event arrives, even if the opening is delayed or animated; m_allOpened
        // waits for an ellipse to be finished. An opening with radius 0 is not counted.
        if (event.param0 != 0)
            ++m_openedCount;
        if (event.param2 == 0) {
            RevealEllipse(true, x, event.y, event.param0, event.param1, sideOffset);
            // The last area opened at once starts the fade as well.
            if (event.param0 != 0 && m_openedCount >= m_areaCount)
                m_allOpened = true;
        } else {
            AddRecord(true, x, event.y, event.param0, event.param1, event.param2, event.param3,
                      event.param4 != 0);
        }
    } else if (event.type == GameEvent::TotemDarkens) {
        AddRecord(false, x, event.y, event.param0, event.param1, event.param2, event.param3, true);
    }
}

void cFogGrid::Update(int32_t dt, int sideOffset)
{
    for (size_t i = 0; i < m_reveals.size();) {
        cFogReveal& record = m_reveals[i];
        if (!record.delay.IsStopped()) {
            // The step that ends the delay only restarts the radii; they begin to grow in the next
            // Update.
            if (record.delay.Update(dt)) {
                record.radiusX.Restart();
                record.radiusY.Restart();
            }
            ++i;
            continue;
        }
        const bool running = !record.radiusX.timer.IsStopped() || !record.radiusY.timer.IsStopped();
        if (running) {
            const bool xEnded = record.radiusX.UpdateOnce(dt);
            record.radiusY.UpdateOnce(dt);
            if (xEnded && m_openedCount >= m_areaCount)
                m_allOpened = true;
            // Applied after both radii have advanced and before the finished test, so the step
            // that stops them still draws the final size. Early radii that round to 0 change
            // nothing.
            RevealEllipse(record.reveal, record.x, record.y,
                          static_cast<int>(std::lround(record.radiusX.current)),
                          static_cast<int>(std::lround(record.radiusY.current)), sideOffset);
        }
        const bool finished = record.radiusX.timer.IsStopped() && record.radiusY.timer.IsStopped();
        // After an erase the next record sits at index i, so i must not advance. A finished record
        // without removeWhenDone stays in the list, idle but still counted by PendingCount, until
        // ResetLevel.
        if (finished && record.removeWhenDone)
            m_reveals.erase(m_reveals.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void cFogGrid::UpdateAnimation(bool hidden)
{
    // Once set, the fade stays on until ResetLevel; hiding the fog only pauses it.
    if (m_allOpened && m_openedCount >= m_areaCount)
        m_fadingOut = true;
    if (!m_fadingOut || hidden)
        return;
    // Truncation lets the fade reach 0: 255 goes to 242, then 229, and 1 goes to 0. Rounding would
    // stick at low values, as 5 x 0.95 = 4.75 would become 5 again. The speed depends on the
    // number of calls, not on elapsed time.
    for (uint32_t& colour : m_colours)
        colour = fogWhite(static_cast<int>(static_cast<float>(fogAlphaOf(colour)) * 0.95f));
}

void cFogGrid::RefreshPositions(int sideOffset, int dx, int dy)
{
    for (int row = 0; row < kMaxRows; ++row)
        for (int column = 0; column < kMaxColumns; ++column)
            for (int lower = 0; lower < 2; ++lower) {
                const int i = Index(column, row, lower != 0);
                m_positions[2 * i] =
                    static_cast<float>(kCell * column - kGridShift + sideOffset + dx);
                m_positions[2 * i + 1] = static_cast<float>(kCell * row + kCell * lower + dy);
            }
}

bool cFogGrid::CellClear(int column, int row) const
{
    // The four entries are the upper and lower vertices of this column and the next, so column + 1
    // must still lie in the row. The combined alpha byte is 0 only if all four are.
    const int i = Index(column, row, false);
    return (m_colours[i] | m_colours[i + 1] | m_colours[i + 2] | m_colours[i + 3]) >> 24 == 0;
}

void cFogGrid::Draw(const sRenderState& state, CBaseSprite* image, int width, int height)
{
    if (!image)
        return;
    const auto shown = [](float from, int size) {
        return from + static_cast<float>(kCell) >= -1.0f && from <= static_cast<float>(size) + 1.0f;
    };
    // A strip of n vertices holds n - 2 triangles.
    const auto draw = [&](const sGrStrip& strip) {
        grDrawTexturedMesh(state, image, strip.Count(), strip.positions.data(), strip.colours.data(),
                           strip.uvs.data(), strip.Count() - 2, nullptr);
    };
    // Cells firstColumn .. endColumn - 1 reach into the screen.
    int firstColumn = 0, endColumn = m_columns - 1;
    // Row 0 can stand for all rows here, because a column has the same x in each of them.
    while (firstColumn < endColumn && !shown(m_positions[2 * Index(firstColumn, 0, false)], width))
        ++firstColumn;
    while (endColumn > firstColumn && !shown(m_positions[2 * Index(endColumn - 1, 0, false)], width))
        --endColumn;
    // Strips whose colours do not change downwards are held back: the same run in the next row,
    // of the same colours, lengthens them instead of adding a strip. Strips never overlap, so
    // the order they are drawn in gives the same pixels.
    int held = 0;
    for (int row = 0; row < m_rows; ++row) {
        // Rows in view are consecutive, so skipped rows lie only above or below them and cannot
        // separate a held strip from its continuation.
        if (!shown(m_positions[2 * Index(0, row, false) + 1], height))
            continue;
        int kept = 0;
        // Moves a strip into the next row's held strips.
        const auto hold = [&](sGrStrip& strip) {
            // The list only grows, and strips are swapped rather than copied. Entries past the
            // count are leftovers, which is why the loops run to held and not to the vector's
            // size.
            if (static_cast<int>(m_nextHeld.size()) <= kept)
                m_nextHeld.resize(static_cast<size_t>(kept) + 1);
            std::swap(m_nextHeld[kept++], strip);
        };
        m_heldUsed.assign(static_cast<size_t>(held), 0);
        int column = firstColumn;
        while (column < endColumn) {
            if (CellClear(column, row)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < endColumn && !CellClear(column, row))
                ++column;
            // Cells first..column-1: vertices of columns first..column.
            const int start = Index(first, row, false);
            // A run of n cells needs n + 1 columns of two vertices: cells 3 to 5 end with column =
            // 6 and pass 2 x 4 = 8 vertices.
            grStripDropFlatPairs(&m_positions[2 * start], &m_colours[start], &m_uvs[2 * start],
                                 2 * (column - first + 1), m_strip);
            int lengthened = -1;
            // A held strip already lengthened in this row is passed over, so two runs cannot both
            // claim it.
            for (int i = 0; i < held && lengthened < 0; ++i)
                if (!m_heldUsed[i] && grStripExtendDown(m_held[i], m_strip))
                    lengthened = i;
            if (lengthened >= 0) {
                m_heldUsed[lengthened] = 1;
                continue;
            }
            if (!grStripFlatDown(m_strip)) {
                draw(m_strip);
                continue;
            }
            hold(m_strip);
        }
        // The held strips this row did not lengthen end here; the lengthened ones stay held.
        for (int i = 0; i < held; ++i) {
            if (!m_heldUsed[i]) {
                draw(m_held[i]);
                continue;
            }
            hold(m_held[i]);
        }
        m_held.swap(m_nextHeld);
        held = kept;
    }
    // Strips still held after the last row have no later row to end them, so they are drawn here.
    for (int i = 0; i < held; ++i)
        draw(m_held[i]);
}

} // namespace Map
