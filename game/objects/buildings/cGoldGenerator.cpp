// The gold generator's reversed work scripts and its blinking first column.
#include "game/objects/buildings/cGoldGenerator.h"

#include "engine/config/iniApi.h"
#include "game/objects/buildings/cFoodGenerator.h"

namespace Map {

namespace {
// Runs up to three work scripts by upgrade level and makes one of them blink. LoadAnimScript fills
// the slots, StartWorkAnimation sets the reached ones going, and from level 2 blinkTimer
// alternates a random pause with a single run of the first slot. Update steps the blink after the
// generator's own update.
constexpr const char* kGoldGeneratorBuildingsFile = "data/buildings/buildings.ini";
} // namespace

cGoldGenerator::cGoldGenerator()
{
    blinkTimer.Stop();
}

void cGoldGenerator::LoadAnimScript(bool clear)
{
    if (clear)
        for (Core::cAnimScript& script : scripts)
            script.Clear();
    const char* scriptFile =
        iniGetString(kGoldGeneratorBuildingsFile, subType.c_str(), "animScript", "");
    if (!scriptFile || !*scriptFile)
        return;
    const gFixedString<260> path(scriptFile); // the ini cache may move under the loads
    // The numbering is crossed on purpose: StartWorkAnimation and Update name the same slot and
    // state pairs, so all three must change together.
    scripts[kScriptWorkerOperation3].Load(path.c_str(), "WorkerOperation");
    scripts[kScriptWorkerOperation2].Load(path.c_str(), "WorkerOperation2");
    scripts[kScriptWorkerOperation].Load(path.c_str(), "WorkerOperation3");
}

void cGoldGenerator::StartWorkAnimation()
{
    scripts[kScriptWorkerOperation3].SetState(0, "WorkerOperation");
    if (upgradeLevel >= 1)
        scripts[kScriptWorkerOperation2].SetState(0, "WorkerOperation2");
    if (upgradeLevel >= 2) {
        // The blink opens with a pause: the script is stopped, and flag 0 makes the first timer
        // end run it.
        scripts[kScriptWorkerOperation].timer.Stop();
        blinkTimer.SetPeriod(cFoodGenerator::RandomPeriod());
        blinkTimer.Start(0);
        blinkNextPause = 0;
    }
}

bool cGoldGenerator::Update(int dt)
{
    const bool removed = cBuildingGenerator::Update(dt);
    // Below level 2 StartWorkAnimation leaves this timer alone, so a generator that never got
    // there does not blink.
    if (!blinkTimer.Update(dt))
        return removed;
    Core::cAnimScript& first = scripts[kScriptWorkerOperation];
    if (blinkNextPause) {
        first.timer.Stop();
        blinkTimer.SetPeriod(cFoodGenerator::RandomPeriod());
        blinkNextPause = 0;
    } else {
        first.SetState(0, "WorkerOperation3");
        first.timer.flags &= static_cast<uint8_t>(~Core::TIMER_REPEAT); // once
        const Core::sAnimScriptState* current = first.CurrentState();
        // The timer lasts as long as the single run, so the pause follows directly; without a
        // current state the period is 0.
        blinkTimer.SetPeriod(current ? current->period : 0);
        blinkNextPause = 1;
    }
    // Shared by both branches, which only choose the period.
    blinkTimer.Start(0);
    return removed;
}

} // namespace Map
