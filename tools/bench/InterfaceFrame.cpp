// One frame of the in-level interface on demo level 1 mid-play: Update(25) and Draw of the whole
// root (the four task rows, the counters, the Worker bonus button with its hint, the time bar and
// an achievement pad) inside a scene of the recorder device. Aim: 0.25 ms or less per frame.
#include "engine/graphics/grDevice.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIAchievementInterface.h"
#include "game/interface/UIBonusInfo.h"
#include "game/interface/UIBonusInterface.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UILevelTask.h"
#include "game/interface/UITaskInterface.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"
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
    root->OnEvent(Game::cEvent(GameEvent::LevelModelStarted)); // the counters filled
    for (int i = 0; i < 120; ++i) // the rows revealed, the counters faded in
        root->Update(25);
    if (auto* pads = dynamic_cast<Interface::UIAchievementInterface*>(root->achievementPanel))
        pads->ShowAchievement(u"Gathered the first food");
    // The mouse on the Worker bonus button: its hint shows.
    auto* bonuses = dynamic_cast<Interface::UIBonusInterface*>(root->FindChild("BonusInterface"));
    if (UIWnd* worker = interfaceFrameFind(bonuses, "Worker"))
        root->OnMouseMove(
            0, uiMakePoint(worker->m_x + worker->m_xs / 2, worker->m_y + worker->m_ys / 2));
    for (int i = 0; i < 40; ++i) // the hint and the pad shown
        root->Update(25);
    const bool hintShown = bonuses && bonuses->hint && !bonuses->hint->IsHidden();
    for (auto _ : state) {
        root->Update(25);
        grBeginScene();
        root->Draw();
        grEndScene();
    }
    int rows = 0;
    if (auto* tasks = dynamic_cast<Interface::UITaskInterface*>(root->FindChild("TaskInterface")))
        for (int i = 0; i < tasks->rows.Count(); ++i)
            rows += !tasks->rows.At(static_cast<unsigned>(i))->IsHidden();
    state.counters["rows"] = rows;
    state.counters["hintShown"] = hintShown;
    level.Close();
}
BENCHMARK(InterfaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
