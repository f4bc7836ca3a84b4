// The application flow: the start-up (logo, the staged application loading, the main menu), the
// screen openers, starting and leaving a level, and the level music. The screens call these
// functions; every screen change goes through the screen switch. Game-loop thread only.
//
// Files: appFlow.cpp (start-up), appScreens.cpp (openers, level choice, comics, win),
// appLevel.cpp (level loading and leaving), appDeferred.cpp (flow steps asked for from window
// handlers), appMusic.cpp (the playlist).
#pragma once

#include <vector>

namespace Core {
class cBinaryStream;
}

// ---- Start-up -----------------------------------------------------------------------------------
// The flow's first step (GameInit): reports the heap ("[OnAppInit:Start]") under
// Game_Dump_Memory_Statistics, reads the record count of "data/animations.bin" (the file stays
// open for the stages; 0 when it cannot be read), loads the players list and creates the profile
// (Game_Test_Level 1..50 becomes its current level, not marked), starts sound, loads
// "data/snd/logoSounds.ini" and makes the first logo screen the screen.
void AppStart();
// The logo chain's end: unloads "data/snd/logoSounds.ini" and shows Menu::UIGameLoading from
// "data/menu/applicationLoading.ini" [Main].
void OpenApplicationLoading();
// One start-up stage, N = records / 10: 0 the sound settings, the text font and the profile's
// settings; 1..N ten animation records each (N also the rest, then sorted and closed; with N 0
// stage 1 reads them all); N + 1 nothing; N + 2..N + 4 the game data parts; N + 5, N + 6 the
// map's global set-up; N + 7 the game cursor and the in-level interface. Nothing past N + 7.
void OnAppInitStage(int stage);
// The direct start (Game_No_Menu): the count, the players list, sound, the logo sounds, stages
// 0..N + 7 (a heap report after each under Game_Dump_Memory_Statistics), the player "Test" made
// and selected when missing; with Game_Test_Level the level (1..50, not marked), the mode choice made and the mode
// Multiclick. All inside the profiler section "APPINIT".
void OnAppInit();
int appAnimationStageCount();  // N: the record count / 10 (0 for a count below 10)
int appAnimationRecordCount(); // the count AppStart read
int appStartupStageCount();    // N + 8
Core::cBinaryStream& appStartupStream();
class CGraphFont;
CGraphFont* appTextFont(); // the font of "data/fonts/fonts.ini" [TextFont] name; null before stage 0
void appReleaseTextFont(); // GameDone

// ---- Screens ------------------------------------------------------------------------------------
// Menu::UIMainMenu from "data/menu/UIMainMenu.ini" [Main]; with highScores (the win screen) the
// score table opens over it with the current player's total.
void OpenMainMenu(int highScores);
void OpenLevelMenu(); // Menu::UILevelMenu from "data/menu/UILevelMenu.ini" [Main]
// The current level (up to 50) made current again and marked, its label set with the mark, the
// hint chosen, the level's tasks and balance read; Menu::UILevelLoading from
// "data/menu/levelLoading.ini" [Main] with the hint, the level and the label.
void OpenLevelLoading();
// The current level of the current mode becomes 50; the music "OnGameWin" (looping, cross-faded);
// Menu::UIWin from "data/menu/win.ini" [Main].
void OpenWinScreen();
// The level menu's Play: level 1 first shows comic 0, any other the level loading.
void StartSelectedLevel();
// Comic 0 leads to comic 1, 1 to the level loading, 6 to the win screen, any other to the level
// menu.
void OnComicsFinished(int type);
void OpenComics(int type); // Menu::UIComics of the type from "data/menu/comics.ini" [Main]
// After a won level: LeaveLevel, "globalmap" (looping, cross-faded), then the comic of levels
// 4, 18, 28, 37 and 45 (types 2..6) or the level menu.
void OnLevelWon(int level);
// The loading hint of a level: the fixed ones (23: 35; 20, 21, 22, 24: 37; 28: 38; 44: 39;
// 6, 30: 42), else 1 + Random::get(hintsMax) from the logged stream ("hintsMax" of
// "data/menu/LoadingHints/hints.ini" [Main], read once; 0 when missing).
int appChooseLoadingHint(int level);
void appForgetLoadingHints(); // hintsMax read again at the next choice (tests)

// ---- A level ------------------------------------------------------------------------------------
// The current level's files: its test.ini (when present) re-read as the debug switches, map.bin
// opened and the sections of map.ini listed. The map-loading step count: sections + 3.
int PrepareLevelLoad();
// Loading stage of the current level L: 0 the map; 1..6 set-up steps 0..5; then one map step each
// (stage 7 is step 0); then the final step, after which map.bin is closed. A stage past the
// final step runs nothing (one log line per loading). Whether the stage ran.
bool LoadLevelStage(int stage);
int appLevelStageCount(); // 8 + the map-loading steps of the last PrepareLevelLoad
// The current level in one go: tasks and balance, the files, every stage, the game view shown.
void StartLevel();
// The profile's progress saved (part 2), the view off the root, the map destroyed, the
// interface's task rows and bonus buttons cleared, the level's objects deleted, the sound
// effects stopped and "data/snd/gameSounds.ini" unloaded. Without a level it harms nothing.
void LeaveLevel();
// Part of leaving a level: the interface's task rows and bonus buttons cleared.
void levelClearInterfacePanels();

// ---- Flow steps asked for from window handlers ------------------------------------------------
// LeaveLevel, OnLevelWon, StartLevel, OpenLevelLoading and OpenLevelMenu called while the root
// window is updating or routing input are queued in call order and run once the step or the
// routed event has returned, so that no window is deleted while one of its handlers runs.
class cFlowHandlerScope {
public:
    cFlowHandlerScope();  // the root's handlers run
    ~cFlowHandlerScope(); // they have returned
    cFlowHandlerScope(const cFlowHandlerScope&) = delete;
    cFlowHandlerScope& operator=(const cFlowHandlerScope&) = delete;
};
bool appFlowInHandlers();
enum class FlowStep { LeaveLevel, OnLevelWon, StartLevel, OpenLevelLoading, OpenLevelMenu };
// Queues the step (with OnLevelWon's level) while the handlers run: true; false outside them,
// where the caller runs it at once.
bool appDeferFlowStep(FlowStep step, int argument);
// Runs the queued steps in order (those they queue in turn as well); nothing inside handlers.
void appRunDeferredFlowSteps();
int appDeferredFlowStepCount();
std::vector<FlowStep> appDeferredFlowSteps(); // the queued steps, in order
void appDropDeferredFlowSteps();              // the queued steps forgotten, none run

// ---- Music --------------------------------------------------------------------------------------
// The profile's current level: the water levels (5..9, 30, 31, 33, 35, 36) PlayNextWaterMusic,
// any other PlayNextMusic with reshuffle.
void PlayLevelMusic();
// Fade time 2000 ms; with reshuffle a new group first; "music" + (group[position] + 1) with flags
// 0x23, not looping, the next track (no reshuffle) as its end.
void PlayNextMusic(bool reshuffle);
// The water counter 1, 2, 1, 2...: "musicwater" + counter, flags 0x23, not looping, itself next.
void PlayNextWaterMusic();
// First: three of 0..5; later: the three the last group lacked; shuffled again, position 0.
void ShuffleMusicGroup();
struct sMusicPlaylist {
    int group[3] = {0, 1, 2};
    int position = 0;
    bool firstTime = true;
    int waterCounter = 0;
};
sMusicPlaylist& appMusicPlaylist();
void appResetMusicPlaylist(); // the start values (tests)
