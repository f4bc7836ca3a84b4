// A captured frame drawn again with its draws grouped by state (rules in grDrawReplay.h).
#include "engine/graphics/grDrawReplay.h"

#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grStateCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns captured steps into a list of device calls and draws it. Plan gives every draw a window
// box and gathers draws of equal state into groups; a draw moves ahead of another only when their
// boxes do not overlap or both just add to the target. Groups end at a clear and at a change of
// target or depth surface, and are then written out as calls over one vertex and one index array.
// Draw uploads the arrays of the last Plan, runs the calls in a scene of its own and puts the
// device's target, viewport and transforms back.
constexpr uint32_t kReplayMaxCallVertices = 65535; // 16-bit indices from each call's base
// The phase after a clear ends at this count or at the first draw that is no opaque rectangle.
constexpr size_t kReplayMaxOpeningRects = 32;      // rectangles kept apart after a clear

enum eReplayClass { REPLAY_TRIANGLES, REPLAY_STRIPS, REPLAY_LINES, REPLAY_LINESTRIP };

struct sReplayBox {
    int left, top, right, bottom; // pixels, right and bottom excluded; empty: draws nothing

    bool Empty() const { return left >= right || top >= bottom; }
    bool Overlaps(const sReplayBox& o) const
    {
        // Boxes that only touch do not overlap: with 0 to 10 and 10 to 20, 10 < 10 fails.
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    void Add(const sReplayBox& o)
    {
        // An empty box must not count, or the {0, 0, 0, 0} a group starts with would stretch its
        // box to the window's corner.
        if (o.Empty())
            return;
        if (Empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left), top = std::min(top, o.top);
        right = std::max(right, o.right), bottom = std::max(bottom, o.bottom);
    }
};

// A captured draw with what grouping needs.
struct sReplayRun {
    const sGrCapturedStep* step = nullptr;
    int place = 0;
    eReplayClass kind = REPLAY_TRIANGLES;
    sReplayBox box{0, 0, 0, 0};
    // Stays false for a stage without a texture and for lines.
    bool oneToOne[2] = {false, false}; // per stage with a texture: texels fall 1:1 on pixels
    bool opaqueVertex = true;          // every vertex alpha 255
    // Two such draws give the same sum in either order, so they may swap even where they overlap.
    bool adds = false;                 // only adds to the target
    bool opaqueRect = false;           // two triangles that may cover what they draw over
};

struct sReplayGroup {
    std::vector<const sReplayRun*> runs;
    sReplayBox box{0, 0, 0, 0};
    bool closed; // takes no other run
};

eReplayClass ReplayClass(int type)
{
    // Quad lists fall through to triangles, as they are written out as indexed triangle lists.
    return type == RD_PT_LINELIST        ? REPLAY_LINES
           : type == RD_PT_LINESTRIP     ? REPLAY_LINESTRIP
           : type == RD_PT_TRIANGLESTRIP ? REPLAY_STRIPS
                                         : REPLAY_TRIANGLES;
}

// Calls f(a, b, c) with each triangle's vertex numbers (from 0) in the order the batch draws it.
template <class F> void ForEachReplayTriangle(int type, int primitives, F f)
{
    // Quad 1 has vertices 4 to 7 and gives 4 5 6 and 6 5 7. Strip triangle 1 gives 2 1 3: odd ones
    // swap their first two corners so that all wind the same way. Line types call f not at all.
    for (int i = 0; i < primitives; ++i) {
        if (type == GR_PT_QUADLIST) {
            f(4 * i, 4 * i + 1, 4 * i + 2);
            f(4 * i + 2, 4 * i + 1, 4 * i + 3);
        } else if (type == RD_PT_TRIANGLESTRIP) {
            if (i % 2 == 0)
                f(i, i + 1, i + 2);
            else
                f(i + 1, i, i + 2);
        } else if (type == RD_PT_TRIANGLELIST) {
            f(3 * i, 3 * i + 1, 3 * i + 2);
        }
    }
}

// Window position of a vertex (false when it lies behind the eye), and its w.
bool ReplayWindow(const sRenderMatrix& m, const sRenderViewport& vp, const sVertexXYZDST2& v,
                  float& x, float& y, float& w)
{
    float c[4];
    // The vertex is a row vector with w taken as 1, so the matrix's fourth row is the translation.
    for (int i = 0; i < 4; ++i)
        c[i] = v.x * m.m[0][i] + v.y * m.m[1][i] + v.z * m.m[2][i] + m.m[3][i];
    w = c[3];
    // Written as a negation so that a w that is not a number is refused too.
    if (!(w > 0.0f))
        return false;
    // Clip -1 to 1 becomes the viewport's width: in one 800 wide at x 0, clip 0 lands on 400. Clip
    // y points up and window y down, hence the opposite sign below.
    x = float(vp.x) + (c[0] / w + 1.0f) * 0.5f * float(vp.width);
    y = float(vp.y) + (1.0f - c[1] / w) * 0.5f * float(vp.height);
    return true;
}

sReplayRun DescribeReplayRun(const sGrCapturedStep& s, int place, const sVertexXYZDST2* v)
{
    const sGrDrawPlace& p = s.place;
    // With row vectors the leftmost matrix acts first: world, then view, then projection.
    const sRenderMatrix m = rdMatrixMultiply(rdMatrixMultiply(p.world, p.view), p.projection);
    sReplayRun run;
    run.step = &s;
    run.place = place;
    run.kind = ReplayClass(s.type);
    const sReplayBox viewport{p.viewport.x, p.viewport.y,
                              p.viewport.x + static_cast<int>(p.viewport.width),
                              p.viewport.y + static_cast<int>(p.viewport.height)};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool behind = false;
    for (int i = 0; i < s.vertexCount; ++i) {
        float x = 0.0f, y = 0.0f, w = 0.0f;
        // One vertex behind the eye makes the extent meaningless, so the run keeps the whole
        // viewport as its box, which can only hold grouping back.
        if (!ReplayWindow(m, p.viewport, v[i], x, y, w)) {
            behind = true;
            break;
        }
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        run.opaqueVertex = run.opaqueVertex && (v[i].diffuse >> 24) == 255;
    }
    // The viewport is the fallback for a run without vertices (x0 stays above x1) and for
    // coordinates of a million or more, which are kept away from the conversion to int.
    run.box = viewport;
    if (!behind && x0 <= x1 && std::fabs(x0) < 1e6f && std::fabs(x1) < 1e6f &&
        std::fabs(y0) < 1e6f && std::fabs(y1) < 1e6f) {
        // A pixel of margin around the vertices' extent; then clipped to the viewport.
        run.box.left = std::max(viewport.left, static_cast<int>(std::floor(x0)) - 1);
        run.box.top = std::max(viewport.top, static_cast<int>(std::floor(y0)) - 1);
        // Right is excluded, so the margin takes 2: vertices from x 10.25 to 20.5 give left 10 - 1
        // = 9 and right 21 + 2 = 23. A run wholly beyond the viewport ends up with left >= right,
        // is empty and overlaps nothing.
        run.box.right = std::min(viewport.right, static_cast<int>(std::ceil(x1)) + 2);
        run.box.bottom = std::min(viewport.bottom, static_cast<int>(std::ceil(y1)) + 2);
    }
    for (int stage = 0; stage < 2 && (run.kind == REPLAY_TRIANGLES || run.kind == REPLAY_STRIPS);
         ++stage) {
        sRenderSurfaceDesc desc{};
        if (!s.textures[stage] || rdFailed(s.textures[stage]->GetLevelDesc(0, desc)))
            continue;
        bool same = true;
        // The texel position minus the window position must be a whole number and equal at a
        // triangle's three corners. On a 256 wide texture, u 0.25 at x 100 gives 64 - 100 = -36
        // and u 0.375 at x 132 gives 96 - 132 = -36: one to one. At x 164 the second would give
        // -68, a scaled image. Triangles may differ in their offset, but one failure settles the
        // stage.
        ForEachReplayTriangle(s.type, s.primitives, [&](int a, int b, int c) {
            float dx = 0.0f, dy = 0.0f;
            const int corners[3] = {a, b, c};
            for (int k = 0; k < 3 && same; ++k) {
                const sVertexXYZDST2& q = v[corners[k]];
                float x = 0.0f, y = 0.0f, w = 0.0f;
                const bool front = ReplayWindow(m, p.viewport, q, x, y, w);
                const float sx = (stage ? q.u1 : q.u0) * float(desc.width) - x;
                const float sy = (stage ? q.v1 : q.v0) * float(desc.height) - y;
                if (k == 0)
                    dx = sx, dy = sy;
                same = front && w == 1.0f && sx == std::round(sx) && sy == std::round(sy) &&
                       (k == 0 || (sx == dx && sy == dy));
            }
        });
        run.oneToOne[stage] = same;
    }
    // The low four bits of blend hold the source factor and the high four the destination factor;
    // 0 as a whole is treated as no blending.
    const uint8_t source = s.state.blend & 15u, destination = s.state.blend >> 4;
    // A destination factor of one keeps the target whole. The source factor is limited as well,
    // because a contribution that depended on the target would make the order matter.
    run.adds = s.state.blend != 0 && destination == RD_BLEND_ONE && source >= RD_BLEND_ZERO &&
               source <= RD_BLEND_INVSRCALPHA;
    // A rectangle the device may keep out of a put-off clear: it may write its pixels whole.
    run.opaqueRect = (run.kind == REPLAY_TRIANGLES || run.kind == REPLAY_STRIPS) &&
                     (s.type == GR_PT_QUADLIST ? s.primitives == 1 : s.primitives == 2) &&
                     (s.state.blend == 0 || (s.state.blend == GR_BLEND_ALPHA && run.opaqueVertex));
    return run;
}

bool ReplayJoins(const sReplayRun& a, const sReplayRun& b)
{
    const sGrCapturedStep& s = *a.step;
    const sGrCapturedStep& t = *b.step;
    // Line strips never join, since one indexed strip would draw a line from the end of one run to
    // the start of the next. The texel and vertex alpha flags are compared too, so that a group is
    // uniform in them.
    return a.place == b.place && a.kind == b.kind && a.kind != REPLAY_LINESTRIP &&
           !s.state.IsDifferent(t.state) && s.textures[0] == t.textures[0] &&
           s.textures[1] == t.textures[1] && a.oneToOne[0] == b.oneToOne[0] &&
           a.oneToOne[1] == b.oneToOne[1] && a.opaqueVertex == b.opaqueVertex;
}

// Whether run must stay after some run of the group.
bool ReplayMustFollow(const sReplayRun& run, const sReplayGroup& group)
{
    // The group's box encloses all its runs, so missing it spares the test of each run.
    if (!run.box.Overlaps(group.box))
        return false;
    return std::any_of(group.runs.begin(), group.runs.end(), [&](const sReplayRun* r) {
        return run.box.Overlaps(r->box) && !(run.adds && r->adds);
    });
}

} // namespace

// Replaces the former plan. Unsorted, each draw becomes a group of its own and the captured order
// stays. Places and textures are copied as bare pointers, so the surfaces and textures must live
// until the plan has been drawn.
void cGrDrawReplay::Plan(const cGrDrawCapture& capture, bool sorted)
{
    m_places.clear();
    m_calls.clear();
    m_vertices.clear();
    m_indices.clear();
    m_drawCalls = 0;

    std::vector<sReplayRun> runs;
    // Groups keep pointers into runs, so it must not reallocate; there is at most one run per
    // step, and this room is enough.
    runs.reserve(capture.steps.size());
    std::vector<sReplayGroup> groups;
    size_t openingRects = kReplayMaxOpeningRects; // none until a clear

    // Writes the groups out in order, each as one call or, when its vertices exceed the index
    // range, as several, and empties the list.
    const auto emitGroups = [&] {
        for (const sReplayGroup& g : groups) {
            const sGrCapturedStep& first = *g.runs.front()->step;
            const eReplayClass kind = g.runs.front()->kind;
            const ePrimitiveType type = kind == REPLAY_LINES       ? RD_PT_LINELIST
                                        : kind == REPLAY_LINESTRIP ? RD_PT_LINESTRIP
                                        : kind == REPLAY_STRIPS    ? RD_PT_TRIANGLESTRIP
                                                                   : RD_PT_TRIANGLELIST;
            sCall call;
            call.place = g.runs.front()->place;
            // Taken from the first run, as ReplayJoins let in only runs with equal state, textures
            // and place.
            call.state = first.state;
            call.textures[0] = first.textures[0];
            call.textures[1] = first.textures[1];
            call.type = type;
            call.indexed = kind != REPLAY_STRIPS;
            const auto open = [&] {
                // Indices count from this base, so they start at 0 again in every call and fit 16
                // bits however long the vertex array grows.
                call.baseVertex = static_cast<int32_t>(m_vertices.size());
                call.vertexCount = 0;
                call.startIndex = static_cast<uint32_t>(m_indices.size());
                call.primitives = 0;
            };
            const auto close = [&] {
                // A call opened but left without primitives is not stored.
                if (call.primitives > 0)
                    m_calls.push_back(call);
            };
            const auto vertex = [&](const sVertexXYZDST2& v) {
                m_vertices.push_back(v);
                ++call.vertexCount;
            };
            open();
            for (const sReplayRun* r : g.runs) {
                const sGrCapturedStep& s = *r->step;
                const sVertexXYZDST2* v = capture.vertices.data() + s.firstVertex;
                // The 3 are the most vertices that joining a strip can add.
                if (call.vertexCount + static_cast<uint32_t>(s.vertexCount) + 3 >
                    kReplayMaxCallVertices) {
                    close();
                    open();
                }
                if (static_cast<uint32_t>(s.vertexCount) + 3 > kReplayMaxCallVertices)
                    continue; // the batch never draws runs this long
                if (kind == REPLAY_STRIPS) {
                    // Strips joined by triangles without area; each starts on an even vertex so
                    // that its triangles keep their corner order.
                    if (call.vertexCount > 0) {
                        // Repeating the last vertex and the next strip's first makes the triangles
                        // between them flat. After 5 vertices the two repeats make 7, which is
                        // odd, so a third is added and the new strip starts at 8; after 4 it
                        // starts at 6.
                        vertex(m_vertices.back());
                        vertex(v[0]);
                        if (call.vertexCount % 2)
                            vertex(v[0]);
                    }
                    for (int i = 0; i < s.vertexCount; ++i)
                        vertex(v[i]);
                    // Counted over the whole strip, flat triangles included: 5 vertices, 3 joining
                    // ones and 4 more are 12, so 10 primitives.
                    call.primitives = call.vertexCount - 2;
                    continue;
                }
                // The run's first vertex within the call; it must be read before the run's
                // vertices are appended below.
                const auto o = static_cast<uint16_t>(call.vertexCount);
                const auto add = [&](int i) { m_indices.push_back(static_cast<uint16_t>(o + i)); };
                if (kind == REPLAY_TRIANGLES) {
                    ForEachReplayTriangle(s.type, s.primitives, [&](int a, int b, int c) {
                        add(a), add(b), add(c);
                        ++call.primitives;
                    });
                } else {
                    // A list of 3 segments has 6 ends, a strip of 3 segments 4 points.
                    const int indices = kind == REPLAY_LINES ? 2 * s.primitives : s.primitives + 1;
                    for (int i = 0; i < indices; ++i)
                        add(i);
                    call.primitives += static_cast<uint32_t>(s.primitives);
                }
                for (int i = 0; i < s.vertexCount; ++i)
                    vertex(v[i]);
            }
            close();
        }
        groups.clear();
    };

    IRenderSurface* target = nullptr;
    IRenderSurface* depth = nullptr;
    for (const sGrCapturedStep& s : capture.steps) {
        // Equal places share one number, so that the number tells whether two draws may join.
        size_t known = m_places.size();
        for (size_t i = m_places.size(); i-- > 0;)
            if (m_places[i] == s.place) {
                known = i;
                break;
            }
        if (known == m_places.size())
            m_places.push_back(s.place);
        const int place = static_cast<int>(known);
        // No draw may cross a clear or a switch of surfaces, so the groups gathered so far are
        // written out first. At the first step there are none.
        if (s.clear || s.place.target != target || s.place.depth != depth) {
            emitGroups();
            target = s.place.target;
            depth = s.place.depth;
            openingRects = kReplayMaxOpeningRects; // the device clears what is left at a switch
        }
        if (s.clear) {
            sCall clear;
            clear.clear = true;
            clear.place = place;
            clear.clearFlags = s.clearFlags;
            clear.argb = s.argb;
            clear.z = s.z;
            m_calls.push_back(clear);
            // Starts the opening phase, in which opaque rectangles are kept as separate calls.
            openingRects = 0;
            continue;
        }
        // A step whose vertices reach past the capture's array is left out before any of them is
        // read.
        if (s.firstVertex + static_cast<size_t>(s.vertexCount) > capture.vertices.size())
            continue;
        runs.push_back(DescribeReplayRun(s, place, capture.vertices.data() + s.firstVertex));
        const sReplayRun& run = runs.back();
        const bool opening = openingRects < kReplayMaxOpeningRects && run.opaqueRect;
        // Any other draw ends the phase until the next clear: of clear, rectangle, rectangle,
        // line, rectangle, only the first two rectangles count as opening.
        openingRects = opening ? openingRects + 1 : kReplayMaxOpeningRects;
        sReplayGroup* join = nullptr;
        // Searches from the newest group back, passing over groups the run need not follow. Take
        // group A with texture 1, then B with texture 2, then a run with texture 1: clear of B's
        // runs it joins A, overlapping one it stops there and starts a group after B. Joining is
        // tested first because a run added at a group's end still follows the runs already in it.
        for (size_t g = groups.size(); sorted && !opening && g-- > 0;) {
            if (!groups[g].closed && ReplayJoins(*groups[g].runs.front(), run)) {
                join = &groups[g];
                break;
            }
            if (ReplayMustFollow(run, groups[g]))
                break;
        }
        if (!join) {
            // A closed group is never joined, which keeps opening rectangles, and in an unsorted
            // plan all draws, apart.
            groups.push_back(sReplayGroup{{}, {0, 0, 0, 0}, opening || !sorted});
            join = &groups.back();
        }
        join->runs.push_back(&run);
        join->box.Add(run.box);
    }
    emitGroups();
    m_drawCalls = static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [](const sCall& c) { return !c.clear; }));
}

// Buffers only grow, and are made again when the plan needs more bytes than they hold. False means
// that a buffer could not be created or locked.
bool cGrDrawReplay::Upload()
{
    IRenderDevice* device = gGr.device;
    const auto vertexBytes = static_cast<uint32_t>(m_vertices.size() * sizeof(sVertexXYZDST2));
    const auto indexBytes = static_cast<uint32_t>(m_indices.size() * sizeof(uint16_t));
    if (vertexBytes > m_vertexCapacity) {
        if (m_vertexBuffer) {
            // The state cache has to drop the buffer before it goes, as Draw binds the stream
            // through that cache.
            grStateForgetStream(m_vertexBuffer);
            m_vertexBuffer->Release();
            m_vertexBuffer = nullptr;
        }
        // Zeroed before the attempt, so that after a failure the next call tries again instead of
        // using a missing buffer.
        m_vertexCapacity = 0;
        if (rdFailed(device->CreateVertexBuffer(vertexBytes, RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY,
                                                kFvfXYZDST2, RD_POOL_DEFAULT, &m_vertexBuffer)))
            return false;
        m_vertexCapacity = vertexBytes;
    }
    if (indexBytes > m_indexCapacity) {
        if (m_indexBuffer) {
            // No cache call is needed here, because Draw sets the index buffer on the device
            // directly.
            m_indexBuffer->Release();
            m_indexBuffer = nullptr;
        }
        m_indexCapacity = 0;
        if (rdFailed(device->CreateIndexBuffer(indexBytes, RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY,
                                               RD_FMT_INDEX16, RD_POOL_DEFAULT, &m_indexBuffer)))
            return false;
        m_indexCapacity = indexBytes;
    }
    void* data = nullptr;
    // A plan without draws has no bytes and may have no buffer, so there is nothing to lock.
    if (vertexBytes) {
        if (rdFailed(m_vertexBuffer->Lock(0, vertexBytes, &data, RD_LOCK_DISCARD)) || !data)
            return false;
        std::memcpy(data, m_vertices.data(), vertexBytes);
        m_vertexBuffer->Unlock();
    }
    if (indexBytes) {
        if (rdFailed(m_indexBuffer->Lock(0, indexBytes, &data, RD_LOCK_DISCARD)) || !data)
            return false;
        std::memcpy(data, m_indices.data(), indexBytes);
        m_indexBuffer->Unlock();
    }
    return true;
}

// Nothing on the device's state is touched before BeginScene succeeds, so the early returns only
// have references to give back.
bool cGrDrawReplay::Draw(bool present)
{
    IRenderDevice* device = gGr.device;
    if (!device || !Upload())
        return false;
    // Put back at the end, so that the replay leaves the frame's counters as they were.
    const sGrStatistics stats = gGr.stats;
    sGrDrawPlace saved;
    // Unlike in a captured place, these references are kept until the surfaces are bound again,
    // since the replay may bind others meanwhile.
    device->GetRenderTarget(0, &saved.target);
    if (rdFailed(device->GetDepthStencilSurface(&saved.depth)))
        saved.depth = nullptr;
    device->GetViewport(saved.viewport);
    device->GetTransform(RD_TS_WORLD, saved.world);
    device->GetTransform(RD_TS_VIEW, saved.view);
    device->GetTransform(RD_TS_PROJECTION, saved.projection);
    if (rdFailed(device->BeginScene())) {
        if (saved.target)
            saved.target->Release();
        if (saved.depth)
            saved.depth->Release();
        return false;
    }

    // The place now set on the device; null means unknown, and then everything is set. Pointers
    // serve as identity because m_places does not change during the loop.
    const sGrDrawPlace* at = nullptr;
    const auto moveTo = [&](const sGrDrawPlace& p) {
        if (at == &p)
            return;
        if (!at || p.target != at->target || p.depth != at->depth) {
            device->SetRenderTarget(0, p.target);
            device->SetDepthStencilSurface(p.depth);
            // With this cleared, the tests below also set the viewport and all three transforms
            // again after a switch.
            at = nullptr; // the viewport became the whole target
        }
        if (!at || std::memcmp(&p.viewport, &at->viewport, sizeof p.viewport) != 0)
            device->SetViewport(p.viewport);
        if (!at || std::memcmp(&p.world, &at->world, sizeof p.world) != 0)
            device->SetTransform(RD_TS_WORLD, p.world);
        if (!at || std::memcmp(&p.view, &at->view, sizeof p.view) != 0)
            device->SetTransform(RD_TS_VIEW, p.view);
        if (!at || std::memcmp(&p.projection, &at->projection, sizeof p.projection) != 0)
            device->SetTransform(RD_TS_PROJECTION, p.projection);
        at = &p;
    };
    if (m_indexBuffer)
        device->SetIndices(m_indexBuffer);
    for (const sCall& c : m_calls) {
        moveTo(m_places[static_cast<size_t>(c.place)]);
        if (c.clear) {
            device->Clear(c.clearFlags, c.argb, c.z, 0);
            continue;
        }
        // State, stream and textures go through the cache's functions, not straight to the device,
        // so that the cache keeps matching it for later drawing.
        grStateApply(c.state);
        grStateSetFVF(kFvfXYZDST2);
        grStateSetStream(m_vertexBuffer, sizeof(sVertexXYZDST2));
        grStateSetTexture(0, c.textures[0]);
        grStateSetTexture(1, c.textures[1]);
        // Indexed calls add baseVertex to each index; strips have no indices and use it as their
        // first vertex.
        if (c.indexed)
            device->DrawIndexedPrimitive(c.type, c.baseVertex, 0, c.vertexCount, c.startIndex,
                                         c.primitives);
        else
            device->DrawPrimitive(c.type, static_cast<uint32_t>(c.baseVertex), c.primitives);
    }
    device->EndScene();
    if (present)
        device->Present();

    // Compares with the last place drawn, so only what differs is set; after an empty plan the
    // whole place is.
    moveTo(saved);
    if (saved.target)
        saved.target->Release();
    if (saved.depth)
        saved.depth->Release();
    gGr.stats = stats;
    return true;
}

// Gives up the buffers but not the plan. With the pointers null and the capacities 0, a second
// call does nothing and the next Upload creates the buffers anew.
void cGrDrawReplay::Release()
{
    if (m_vertexBuffer) {
        grStateForgetStream(m_vertexBuffer);
        m_vertexBuffer->Release();
    }
    if (m_indexBuffer)
        m_indexBuffer->Release();
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
    m_vertexCapacity = m_indexCapacity = 0;
}
