// The tooltip's move clear of the level interface's panels: the least move that clears every
// panel on the screen, vertical where a sideways one would run into another panel, none when no
// place on the screen is clear.
#include "game/interface/tooltipPlace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Icon::sScreenBox;

// The narrow screen's left panels: the time bar's board and the coin counter's board above it.
const sScreenBox kTimeBoard{0, 86, 30, 304};
const sScreenBox kCoinBoard{0, 46, 85, 40};
// The wide screen's top band: the gold counter, the title, the Menu button.
const sScreenBox kGoldCounter{441, 6, 120, 36};
const sScreenBox kTitle{754, 8, 200, 30};
const sScreenBox kMenu{904, 6, 110, 36};
const sScreenBox kTaskList{720, 600, 290, 160};

struct sMoveCase {
    const char* what;
    sScreenBox box;
    std::vector<sScreenBox> panels;
    int width;
    gPoint move;
};

void PrintTo(const sMoveCase& c, std::ostream* out)
{
    *out << c.what;
}

class TooltipClearMove : public ::testing::TestWithParam<sMoveCase> {};

TEST_P(TooltipClearMove, LeastMoveOnTheScreen)
{
    const sMoveCase& c = GetParam();
    const gPoint move = Icon::tooltipClearMove(c.box, c.panels.data(),
                                               static_cast<int>(c.panels.size()), c.width, 768);
    EXPECT_EQ(move.x, c.move.x);
    EXPECT_EQ(move.y, c.move.y);
    if (move.x != 0 || move.y != 0) {
        const sScreenBox moved{c.box.x + move.x, c.box.y + move.y, c.box.w, c.box.h};
        for (const sScreenBox& panel : c.panels)
            EXPECT_FALSE(Icon::screenBoxesOverlap(moved, panel));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TooltipClearMove,
    ::testing::Values(
        sMoveCase{"clear already", {200, 200, 235, 50}, {kTimeBoard, kCoinBoard}, 1024, {0, 0}},
        sMoveCase{"the frame's margin over the time bar",
                  {23, 140, 235, 50},
                  {kTimeBoard, kCoinBoard},
                  1024,
                  {7, 0}},
        sMoveCase{"the shortfall form at the screen's edge",
                  {0, 310, 285, 50},
                  {kTimeBoard, kCoinBoard},
                  1024,
                  {30, 0}},
        sMoveCase{"the frame's margin over the coin counter",
                  {78, 50, 235, 50},
                  {kTimeBoard, kCoinBoard},
                  1024,
                  {7, 0}},
        sMoveCase{"beside the title, between the counters and the Menu button",
                  {614, 5, 235, 50},
                  {kGoldCounter, kTitle, kMenu},
                  1366,
                  {0, 33}},
        sMoveCase{"over the task list by the screen's corner",
                  {900, 700, 120, 60},
                  {kTaskList},
                  1024,
                  {0, -160}},
        sMoveCase{"no clear place on the screen", {0, 0, 1024, 768}, {kTimeBoard}, 1024, {0, 0}}),
    [](const ::testing::TestParamInfo<sMoveCase>& info) {
        return "Case" + std::to_string(info.index);
    });

} // namespace
