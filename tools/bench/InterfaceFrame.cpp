// One frame of the in-level interface on demo level 1 mid-play: Update(25) and Draw of the whole
// root (the four task rows, the counters, the Worker bonus button, the time bar, a counter's
// name hint and an achievement pad) inside a scene of the recorder device. Aim: 0.25 ms or less
// per frame.
#include "engine/graphics/grDevice.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIInterface.h"
#include "tools/bench/benchLevel.h"

#include <benchmark/benchmark.h>

namespace {

// The first window of that name below the window (depth first); null when none.
UIWnd* interfaceFrameFind(UIWnd* window, const char* name)
{
    if (!window)
        return nullptr;
    if (UIWnd* child = window->FindChild(name))
        return child;
    for (int i = 0; UIWnd* child = window->ChildAt(i); ++i)
        if (UIWnd* found = interfaceFrameFind(child, name))
            return found;
    return nullptr;
}

void InterfaceFrame(benchmark::State& state)
{
    cBenchLevelFolder level;
    if (!level.Open(1) || !gInterface) {
        state.SkipWithError("no level 1 with its interface");
        level.Close();
        return;
    }
    RefreshInterface();
    Interface::UIInterface* root = gInterface;
    for (int i = 0; i < 120; ++i) // the rows revealed, the counters faded in
        root->Update(25);
    if (auto* pads = dynamic_cast<Interface::UIAchievementInterface*>(root->achievementPanel))
        pads->ShowAchievement(u"Gathered the first food");
    if (UIWnd* food = interfaceFrameFind(root->FindChild("ResourceInterface"), "Food"))
        root->OnMouseMove(0, uiMakePoint(food->m_x + food->m_xs / 2, food->m_y + food->m_ys / 2));
    for (int i = 0; i < 40; ++i) // the hint and the pad shown
        root->Update(25);
    for (auto _ : state) {
        root->Update(25);
        grBeginScene();
        root->Draw();
        grEndScene();
    }
    level.Close();
}
BENCHMARK(InterfaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
