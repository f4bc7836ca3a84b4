// The tooltip's move clear of the level interface's panels.
#include "game/interface/tooltipPlace.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Icon {

namespace {

// Finds the shortest shift that takes a box off a set of panels and keeps it on the screen.
// tooltipClearMove gathers candidate shifts for each axis from the panel edges, tries them in
// pairs and keeps the cheapest that tooltipClearAt accepts. No state is kept between calls.
bool tooltipClearAt(const sScreenBox& box, const sScreenBox* panels, int count)
{
    for (int i = 0; i < count; ++i)
        if (screenBoxesOverlap(box, panels[i]))
            return false;
    return true;
}

} // namespace

bool screenBoxesOverlap(const sScreenBox& a, const sScreenBox& b)
{
    // The comparisons are strict, so boxes may touch: x 0 with width 10 and x 10 with width 5 do
    // not overlap. Without this an edge-to-edge move would not count as clear. A box without width
    // or height overlaps nothing.
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

gPoint tooltipClearMove(const sScreenBox& box, const sScreenBox* panels, int count, int width,
                        int height)
{
    // A clear box stays put even if it sticks out of the screen, as the limits are tested only in
    // the search below.
    if (!panels || count <= 0 || tooltipClearAt(box, panels, count))
        return gPoint{};
    // Each coordinate stays, or brings the box's near edge to a panel's far edge.
    std::vector<int> dxs{0}, dys{0};
    for (int i = 0; i < count; ++i) {
        const sScreenBox& p = panels[i];
        // For a box at x 90, width 40, and a panel at x 100, width 50, the shifts are 60 (left
        // edge to 150) and -30 (right edge to 100).
        dxs.push_back(p.x + p.w - box.x);
        dxs.push_back(p.x - (box.x + box.w));
        dys.push_back(p.y + p.h - box.y);
        dys.push_back(p.y - (box.y + box.h));
    }
    // Panels side by side share edges: each move is tried once.
    for (std::vector<int>* moves : {&dxs, &dys}) {
        std::sort(moves->begin(), moves->end());
        moves->erase(std::unique(moves->begin(), moves->end()), moves->end());
    }
    gPoint best{};
    int bestCost = -1;
    for (const int dx : dxs) {
        if (box.x + dx < 0 || box.x + box.w + dx > width)
            continue;
        for (const int dy : dys) {
            if (box.y + dy < 0 || box.y + box.h + dy > height)
                continue;
            const int cost = std::abs(dx) + std::abs(dy);
            // A cost of -1 means nothing found yet. On a tie the earlier pair stays, which in
            // sorted order is the one with the smaller dx, then the smaller dy.
            if (bestCost >= 0 && cost >= bestCost)
                continue;
            const sScreenBox moved{box.x + dx, box.y + dy, box.w, box.h};
            if (tooltipClearAt(moved, panels, count)) {
                best = gPoint{dx, dy};
                bestCost = cost;
            }
        }
    }
    return best;
}

} // namespace Icon
