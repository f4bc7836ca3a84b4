// Demo levels 1 and 45 in mid-play on the gl device (offscreen, the narrow 1024 x 768 screen):
// the level loaded, play started, Workers sent to gather, a few seconds played with the
// interface root; then frames drawn as the view draws them. Shared by the frame test
// (tests/game/frames) and tools/bench/LevelFrame. Use it as a plain object: Open(), MidPlay(n),
// Frame() or Pixels(), Close().
#pragma once

#include "game/scenario/levelScenario.h"

#include <cstdint>
#include <vector>

class LevelFrameScenario : public LevelScenario {
public:
    LevelFrameScenario()
    {
        UseGLDevice(1024);
        UseInterface();
    }
    void TestBody() override {}

    void Open() { SetUp(); }
    void Close() { TearDown(); }
    // Demo level 1 or 45 loaded and played to mid-play; false when that fails.
    bool MidPlay(int demoLevel);
    // One 25 ms step and its frame (map, interface) drawn; false when nothing was drawn.
    bool StepAndDraw()
    {
        Step();
        return DrawFrame();
    }
    using LevelScenario::DrawFrame;
    using LevelScenario::ReadFrame;
    using LevelScenario::Step;
};
