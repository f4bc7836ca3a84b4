// Game::cGameModel: the running level's rule keeper, reached through gGameModel (null outside a
// level). It owns the level timer and the game minute, decides when play begins and when the level
// is won or lost (stars, medal and resource scores), turns the player's actions into clicks on map
// objects and answers game events with scores, flying messages, achievement progress and hints.
//
// Files: cGameModel.cpp (states, update, actions), cGameModel_events.cpp (event reactions),
// modelScores.cpp and modelFlyingMessages.cpp (the event tables), modelHints.cpp (hints and
// clicks). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gArray.h"
#include "engine/base/gPoint.h"
#include "game/rules/cObserver.h"
#include "game/rules/cResources.h"
#include "game/rules/gameScores.h"

#include <cstdint>

namespace Map {
class cObject;
}

namespace Game {

// Model states.
namespace ModelState {
enum : int32_t {
    Waiting = 0,   // no Worker free yet
    Ready = 1,     // a Worker is free; the level timer has not started
    Playing = 2,   // the level timer runs
    TasksDone = 3, // all tasks done: the end timer runs the exit delay
    Finished = 4,  // the end timer runs the closing delay, then the result is shown
    Created = 6,   // constructed, level not started
};
}

// Player action kinds.
namespace ActionKind {
enum : int32_t {
    LevelStart = 1,
    ClickObject = 2,
    ClickObject2 = 3,
    ClickMap = 4,
    HoverObject = 5,
    HoverNone = 6,
    DebugWin = 7,
    LevelExit = 9,
    DebugLose = 10,
    InputLock = 11,
    DebugAchievement = 12,
};
}

struct cLevelResult {
    bool won = false;
    int32_t resourceScore = 0;
    int32_t medalScore = 0;
    int32_t levelScore = 0;
    int32_t total = 0;        // filled by the view
    int32_t profileTotal = 0; // filled by the view
    int32_t stars = 0;        // 0..3
    int32_t elapsed = 0;      // ms
    cResources finalAmounts;
    // GameEvent::ResourcesAdded sets a kind's flag
    int32_t kindFlags[kResourceKinds] = {0, 1, 1, 1};
};

// A player action, built by the view.
struct cAction {
    int32_t kind = 0;
    int32_t time = 0; // the view's clock
    int32_t x = 0;    // map point
    int32_t y = 0;
    int32_t free0 = 0;
    int32_t free1 = 0;
    int32_t objectId = -1;
    int32_t flag = 0; // 1 for the left button; for kind 11 the lock flag
    int32_t free2 = 0;
    int32_t free3 = 0;
};

constexpr int32_t kAmbientSoundPeriodMs = 15000;

class cGameModel final : public cObserver {
public:
    cGameModel(); // state 6, the timers stopped but the ambient-sound timer, the level timer
                  // counting down
    ~cGameModel() = default;
    cGameModel(const cGameModel&) = delete;
    cGameModel& operator=(const cGameModel&) = delete;

    // One step: 0, 1 (the level was just finished as won) or 2 (the end delay is over).
    int Update(int dt);
    void OnAction(const cAction& action);
    void OnEvent(const cEvent& event) override;

    void OnStart();
    // The minute timer stopped, the queue emptied, hovered objects told OnMouseOut;
    // GameEvent::PlayStopped.
    void StopPlay();
    // After GameEvent::AllTasksCompleted: the exit delay runs, state 3, the level timer stands,
    // "OnLevelDone" plays.
    void OnLevelDone();
    // Lost: the flying witch, GameEvent::LevelLost, the result, 2500 ms to the result screen,
    // "musicWitch".
    void OnTimeOut();
    // GameEvent::LevelFinished; stars, medal score, level score and resource score of the result.
    void FinishLevel(bool won);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t mode = 0;
    int32_t state = ModelState::Created;
    int32_t clicksAllowed = 1;
    int32_t level = 0;
    Core::cTimer levelTimer;  // counts down; the value is the time left
    Core::cTimer minuteTimer; // repeating with MinuteTime once play starts
    float minuteScale = 1.0f;
    float levelTimerScale = 1.0f;
    float sceneScale = 1.0f;
    Core::cTimer endTimer;
    // The shared ambient-sound timer (kAmbientSoundPeriodMs): advanced before the map's update,
    // due through that step when it ran out in it, restarted after the map's update.
    Core::cTimer ambientSoundTimer;
    bool ambientSoundDue = false;
    int32_t scoreValues[ScoreKey::Count] = {};
    cScoreRecord scoreRecord;
    cLevelResult result;
    bool sceneRunning = false;

private:
    int Step(int dt); // Update inside its profiler section
    void RestartAmbientSound(); // after the map's update: a timer that ran out starts again
    void OnHover(const cAction& action);
    void OnIconClicked(const cEvent& event);
    void ApplyEventRules(const cEvent& event);
};

} // namespace Game

extern Game::cGameModel* gGameModel; // null outside a level

// Level start (the final loading step): level, mode and score values set, the level timer's
// period from the balance, the fog shown or hidden, state 1 with a free Worker (else 0),
// GameEvent::LevelModelStarted, and on the quest levels GameEvent::ShowQuestDialog.
void gameStartLevelModel(int level, int mode);
// The level timer (a stopped one without a model) and the time bar's band 0..5 into band.
const Core::cTimer* gameTimeBarState(int* band);
// The shared ambient-sound timer ran out in this model step (objects play their ambient sounds
// then); false without a model.
bool gameAmbientSoundDue();
// The running level's score record; a record of zeros when no level runs.
Game::cScoreRecord* gameScoreRecord();
// A click on an object (action kinds 2 and 3).
void gameClickObject(int32_t objectId);
// Points the level's hint marker at the object; false when either is missing.
bool gameShowHintMarker(int32_t objectId, bool flag);
// For each of Food, Ore and Gold still missing: GameEvent::ShowResourceSource and the kind's
// sources highlighted (its bonuses, then its producing buildings); then the hint marker points at
// the nearest reachable source from the barn, producing buildings preferred.
void gameShowResourceSources(const Game::cResources& missing);
// The hint marker points at the object of the first group (the first firstGroup objects) with
// the shortest path from start, else at the nearest of the rest; nothing when none is reached.
void gameFindPathToObjects(gPoint start, const gArray<Map::cObject*>& objects, int firstGroup);
// The obstacle between the barn and the target with the smallest positive detour cost is
// highlighted and pointed at.
void gameReportPathNotFound(int32_t targetId);
// The task's objects highlighted: the object whose section-name id is the tag id, or, without a
// tag, every object whose type or sub-type id is the type id; id 0 matches nothing.
void gameHighlightTaskObjects(int32_t objectTypeId, int32_t objectTagId);
// The hut of the worker kind (Warrior, Exorcist, Cracksman, Aquaman) highlighted and pointed at.
void gameHighlightHut(int32_t kindId);
// A flying text on the map: "+<amount>" with the kind's "<name>_Flying" icon, or, for amount 0,
// the text of the key from "data/translation.ini".
void gameSpawnFlyingMessage(const char* textKey, gPoint point, int kind, int32_t amount);
