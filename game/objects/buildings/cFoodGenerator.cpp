// The food generator's columns and viking.
#include "game/objects/buildings/cFoodGenerator.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"

namespace Map {

namespace {

// Animates three worker columns and a viking, each on its own timer, which is restarted at every
// step. A column alternates between an idle state of random length and one action lasting that
// state's period; the viking alternates between hidden and one showing. LoadAnimScript fills the
// scripts, StartWorkAnimation starts the timers of the reached levels, and Update calls the step
// of each timer that ends. The nextIdle flags remember which half comes next, with entry 3 for the
// viking.
constexpr const char* kFoodGeneratorBuildingsFile = "data/buildings/buildings.ini";
constexpr int32_t kFoodGeneratorPeriodMin = 5000;
constexpr int32_t kFoodGeneratorPeriodMax = 10000;
constexpr int kFoodGeneratorFirstActionChance = 50; // of 100

// The states of column n (1..3): idle, first action, second action.
constexpr const char* kFoodGeneratorStates[3][3] = {
    {"Idle1", "Action11", "Action12"},
    {"Idle2", "Action21", "Action22"},
    {"Idle3", "Action31", "Action32"},
};

// Doubles as the viking's visibility: StepViking hides it by stopping the script's timer, and Draw
// asks here.
bool foodGeneratorScriptRuns(const Core::cAnimScript& script)
{
    return !script.timer.IsStopped() && !script.timer.IsPaused();
}

// The period of the script's current state; 0 without one.
int32_t foodGeneratorStatePeriod(const Core::cAnimScript& script)
{
    const Core::sAnimScriptState* current = script.CurrentState();
    return current ? current->period : 0;
}

} // namespace

cFoodGenerator::cFoodGenerator()
{
    for (Core::cTimer& timer : columnTimers)
        timer.Stop();
    vikingTimer.Stop();
}

int32_t cFoodGenerator::RandomPeriod()
{
    // Static because the gold generator takes its blink pause from here too.
    return Random::getPeriod(kFoodGeneratorPeriodMin, kFoodGeneratorPeriodMax, false);
}

void cFoodGenerator::LoadAnimScript(bool clear)
{
    if (clear) {
        for (Core::cAnimScript& script : scripts)
            script.Clear();
        // The viking lives outside the scripts array, so the loop above does not reach it.
        viking.Clear();
    }
    const char* scriptFile =
        iniGetString(kFoodGeneratorBuildingsFile, subType.c_str(), "animScript", "");
    if (!scriptFile || !*scriptFile)
        return;
    const gFixedString<260> path(scriptFile); // the ini cache may move under the loads
    // Relies on the three work script slots being consecutive: column 2 fills
    // kScriptWorkerOperation + 2 with "Idle3", "Action31" and "Action32".
    for (int column = 0; column < 3; ++column)
        for (const char* state : kFoodGeneratorStates[column])
            scripts[kScriptWorkerOperation + column].Load(path.c_str(), state);
    viking.Load(path.c_str(), "Viking");
}

void cFoodGenerator::ShowIdle(int column)
{
    scripts[kScriptWorkerOperation + column].SetState(0, kFoodGeneratorStates[column][0]);
    columnTimers[column].SetPeriod(RandomPeriod());
    columnTimers[column].Start(0);
}

void cFoodGenerator::StartWorkAnimation()
{
    ShowIdle(0);
    // The viking begins with a pause, not a showing.
    vikingTimer.SetPeriod(RandomPeriod());
    vikingTimer.Start(0);
    for (int column = 1; column < 3; ++column)
        if (upgradeLevel >= column)
            ShowIdle(column);
}

void cFoodGenerator::StepColumn(int column)
{
    if (nextIdle[column]) {
        ShowIdle(column);
        nextIdle[column] = 0;
        return;
    }
    // For column 0 a draw of 49 picks "Action11" and a draw of 50 picks "Action12".
    const bool first = Random::get(100, false) < kFoodGeneratorFirstActionChance;
    Core::cAnimScript& script = scripts[kScriptWorkerOperation + column];
    script.SetState(0, kFoodGeneratorStates[column][first ? 1 : 2]);
    // Read after SetState, since the period belongs to the state just chosen.
    columnTimers[column].SetPeriod(foodGeneratorStatePeriod(script));
    columnTimers[column].Start(0);
    nextIdle[column] = 1;
}

void cFoodGenerator::StepViking()
{
    if (nextIdle[3]) {
        viking.timer.Stop();
        vikingTimer.SetPeriod(RandomPeriod());
        vikingTimer.Start(0);
        nextIdle[3] = 0;
        return;
    }
    viking.SetState(0, "Viking");
    viking.timer.flags &= static_cast<uint8_t>(~Core::TIMER_REPEAT); // once
    // Matches the single pass of the state, so the next step hides the viking as that pass ends.
    vikingTimer.SetPeriod(foodGeneratorStatePeriod(viking));
    vikingTimer.Start(0);
    nextIdle[3] = 1;
}

bool cFoodGenerator::Update(int dt)
{
    // The result is held back so that the columns and the viking still step in this update.
    const bool removed = cBuildingGenerator::Update(dt);
    for (int column = 0; column < 3; ++column)
        if (columnTimers[column].Update(dt))
            StepColumn(column);
    if (vikingTimer.Update(dt))
        StepViking();
    if (state == BuildingState::Built || state == BuildingState::Upgraded ||
        state == BuildingState::JustBuilt)
        viking.Update(dt);
    return removed;
}

void cFoodGenerator::Draw(const sDrawContext* context)
{
    // The Upgraded state also goes to the generator's draw, although Update keeps the viking
    // advancing in it.
    if (!mapContextUsable(context) ||
        (state != BuildingState::Built && state != BuildingState::JustBuilt)) {
        cBuildingGenerator::Draw(context);
        return;
    }
    const gPoint point = ScreenPoint(*context);
    const bool highlighted = IsHighlighted();
    // Sampled once, so the back and front layers agree within a frame.
    const bool vikingShown = foodGeneratorScriptRuns(viking);
    DrawScripts(point, false);
    if (vikingShown)
        viking.DrawBack(point, highlighted, drawState, overlayColor.argb);
    // The object's own draw is called directly, because the scripts, signs and effects are layered
    // around it here: back parts, building, front parts.
    cObject::Draw(context);
    DrawScripts(point, true);
    if (vikingShown)
        viking.DrawFront(point, highlighted, drawState, overlayColor.argb);
    DrawSignsAndEffects(*context);
    DrawBonusEffect(*context);
}

} // namespace Map
