// The level life cycle: where a level's files lie, the balance record, the game data loaded once
// at start-up, the staged set-up that creates the level-wide objects and subscribes them to the
// event registry, the final step that puts the first workers on the map, and the teardown.
//
// Every level-wide object has its own global, null outside a level; users test it first.
// Files: gameLevelPaths.cpp, gameBalance.cpp, gameData.cpp, gameLevelLoad.cpp (stages and the
// final step), gameLevelUnload.cpp. Game-loop thread only.
#pragma once

class UIWnd;
namespace Game {
struct cBalance;
}

// ---- Level files --------------------------------------------------------------------------------
// "data/maps/<level>/..." ("dataTest/maps/<level>/..." for levels of 100 and above). Each builder
// writes into a buffer of its own, valid until its next call; map.ini and map.bin have one each.
const char* gameLevelTaskPath(int level);             // .../task.ini
const char* gameLevelBalancePath(int level);          // .../balance.ini
const char* gameLevelTestPath(int level);             // .../test.ini
const char* gameLevelMapPath(int level, bool binary); // .../map.bin, else .../map.ini
const char* gameLevelSoundsPath(int level);           // always "data/maps/<level>/sounds.ini"

// ---- Balance ------------------------------------------------------------------------------------
// The start-up values: times 1000 ms, episode 1, MinuteTime 12000, tCatchTimeout 30, caps 0, 30,
// 30, 30, everything else 0.
void gameBalanceDefaults(Game::cBalance* balance);
// Every field of gBalance from the file (nothing without gBalance): an absent key reads 0, an
// absent or zero cap 30.
void gameLoadBalance(const char* path);

// ---- Game data (once per run) -------------------------------------------------------------------
// Part 0: the animation group "always" (unless Game_Delay_Load_Animations; with
// Game_Dump_Animations the registry is dumped before and after). Part 1: the sprite descriptions
// "data/fonts/fonts.ini", the balance record with its start-up values, the score table, the
// achievements. Part 2: the effects layer (FxManager::Init). A part already loaded is skipped.
void gameLoadData(int part);
// Achievements 74, 75 and 76 reset, the records above and the fireworks and task flares deleted,
// "data/snd/gameSounds.ini" and "data/fonts/fonts.ini" unloaded, the group "always" given back.
void gameUnloadData();

// ---- One level ----------------------------------------------------------------------------------
// A new task container filled from the level's task.ini (any old one deleted first); with a
// balance record, the level's balance.ini read into it.
void gameLoadLevelTasks(int level);
// Set-up stage 0..5: 0 registry, store and the workers' skin group; 1 starting amounts, model,
// workers controller, operations queue and bonus controller; 2 the tasks' subscriptions and the
// all-tasks-completed controller; 3 the sounds controller with the level's ambient sounds and
// the sounds script; 4 nothing; 5 the subscriptions of the level-wide observers.
void gameLoadLevelStep(int level, int stage, int mode);
// The last loading step: the workers controller and the all-tasks-completed controller learn the
// level; the first Workers (and the one at "WorkerStart"), the interface refreshed, the model
// started.
void gameLevelFinalStep(int level, int mode);
// Before a level is left or restarted: the model hears the level-exit action.
void gameOnLevelExit();
// The level played again: gameOnLevelExit, LeaveLevel, then StartLevel under Game_No_Menu (no
// loading screen), else OpenLevelLoading.
void gameRestartLevel();
// Deletes the level-wide objects in teardown order, clearing each global; stops the sound
// effects and unloads "data/snd/gameSounds.ini". The map is destroyed by the caller.
void gameUnloadLevel();

// The running level's game view as a window (the screen once the level is loaded); null while
// there is none (gameLevelView.cpp).
UIWnd* gameLevelView();

// The skin number whose group "skin<n + 1>" is loaded; -1 before the first level.
int gameLoadedWorkersSkin();
// Forgets the skin (its group is given back first): shut-down and tests.
void gameResetWorkersSkin();
