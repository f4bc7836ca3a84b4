// Map::cFoodGenerator (building, sub-type FoodGenerator): a production building whose workers
// are three columns (one per upgrade level reached: one at level 0, two from 1, three from 2)
// switching between their idle state and one of two actions at random periods of 5 to 10 s, and
// a viking that shows now and then.
#pragma once

#include "core/anim/cAnimScript.h"
#include "core/util/cTimer.h"
#include "game/objects/buildings/cBuildingGenerator.h"

#include <cstdint>

namespace Map {

class cFoodGenerator : public cBuildingGenerator {
public:
    cFoodGenerator(); // the four timers stopped

    // The `animScript` file's columns: "Idle1", "Action11", "Action12" into the first work
    // script, "Idle2", "Action21", "Action22" into the second, "Idle3", "Action31", "Action32"
    // into the third, and "Viking" into the sixth; the idle and joy scripts stay empty.
    void LoadAnimScript(bool clear) override;
    // Column 1 idle, the viking's pause, and the columns of the reached levels idle.
    void StartWorkAnimation() override;
    // The generator's update, the column and viking timers; the viking advances in states 0,
    // 10 and 11.
    bool Update(int dt) override;
    // In states 0 and 11 the viking is drawn with the other scripts; else as the generator.
    void Draw(const sDrawContext* context) override;

    // A random period of 5000 to 10000 ms from the game stream.
    static int32_t RandomPeriod();

    Core::cTimer columnTimers[3]; // columns 1..3 (work scripts 1..3)
    Core::cTimer vikingTimer;
    uint8_t nextIdle[4] = {0, 0, 0, 0}; // columns 1..3 and the viking: 1 idle next, 0 action
    Core::cAnimScript viking;

private:
    void StepColumn(int column);
    void StepViking();
    void ShowIdle(int column);
};

} // namespace Map
