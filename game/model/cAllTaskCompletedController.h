// Game::cAllTaskCompletedController: the end-of-level walk. When all tasks are done it releases
// the workers, empties the operations queue and, 3500 ms later, sends every worker to the level's
// exit object "Exit1"; a scripted scene sends them to a named object at once
// (GameEvent::WorkersLeaveByExit). It also gives the model its exit delay. Reached through
// gAllTaskCompletedController (null outside a level). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Game {

class cAllTaskCompletedController final : public cObserver {
public:
    static constexpr int32_t kExitWalkDelay = 3500; // ms from the release to the exit walk

    cAllTaskCompletedController() = default;
    cAllTaskCompletedController(const cAllTaskCompletedController&) = delete;
    cAllTaskCompletedController& operator=(const cAllTaskCompletedController&) = delete;

    // 6: StartExit; 7: gameSendWorkersToExit with the event's nameId. Others change nothing.
    void OnEvent(const cEvent& event) override;
    // The exit timer runs when the map holds "Exit1"; the workers are released and the queue
    // emptied; exit started.
    void StartExit();
    // After the exit timer ran out the workers walk to the exit object.
    void Update(int dt);
    // 10 ms when the profile's current level is 44, 2000 ms when it is 24, else exitDelay.
    int32_t GetExitDelay() const;

    // ---- Data, in order -----------------------------------------------------------------------
    bool exitStarted = false;
    Core::cTimer exitTimer; // stopped until the exit starts
    int32_t exitDelay = 5000;
    int32_t exitNameId = 0; // the name id of "Exit1" once found
    int32_t level = 0;      // learned at the level's final loading step
};

} // namespace Game

extern Game::cAllTaskCompletedController* gAllTaskCompletedController; // null outside a level

// The queue emptied; every person but DaughtersSpell, Aquaman and Dragon walks to the object of
// the name id (0 names none) and the workers' auto-return ends; "barnWorkers" hidden, every
// building's work animation stopped, the model's clicks refused.
void gameSendWorkersToExit(int32_t nameId);
// Subscribes the controller to GameEvent::TaskCompleted, GameEvent::AllTasksCompleted,
// GameEvent::WorkersLeaveByExit, GameEvent::LevelLost and GameEvent::WorkerWaitOver, in this order.
void gameSubscribeAllTasksController();
