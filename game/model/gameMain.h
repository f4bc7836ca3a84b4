// The game's side of the application frame: start-up, frame, input and shut-down
// callbacks (declared for the engine in engine/app/appGame.h), the game screen and the
// fixed-step clock.
#pragma once

#include "core/util/gameScreen.h"

// Game screen (gameScreen.h): 768 high; 1366 wide when the desktop is wider than 1366, else
// 1024. Returns the side offset (width - 1024) / 2: 0 or 171.
int GameSetScreenSize();
int gameScreenWidthFor(int displayWidth); // 1366 above 1366 pixels, else 1024

// Full screen: the switch runs at the next drawn frame (grInit with the flag toggled).
void GameRequestFullScreenSwitch();
bool gameFullScreenSwitchPending();
bool gameTakeFullScreenSwitch(); // the pending request, cleared (GameDraw)
int GameIsFullScreen();

// Frame: the frame time capped at 300 ms (tripled under Game_3Speed) joins the
// accumulator; while it is not negative one 25 ms step runs (the random log time + 25, the root
// window's Update(25), the game cursor's, then the flow steps its windows asked for) and 25
// leaves it. Returns the steps run.
int gameAdvance(float frameMs);
float gameGetAccumulator();
void gameSetAccumulator(float ms);
int gameGetClock();    // game milliseconds: 25 per step while the root window exists
void gameResetClock(); // 0, and no frame presented yet (start-up)
void GameDraw();
// The frame up to its presentation: the scene begun, the root window drawn, the profiler
// overlay, the windows retired meanwhile deleted (GameDraw then presents it).
void gameDrawScene();
// Under Game_Profile: the profiler's tree at (100, 100) in "data/fonts/TextFont.png" (loaded at
// the first draw); released by GameDone.
void gameDrawProfile();
void gameReleaseProfileFont();
// The game cursor, when it exists, with the clip set to the whole game screen (restored after).
void gameDrawCursor();
// Input: notifications and engine input events (code, a, b); presses, releases,
// characters, moves and wheel turns go to the window routers (Alt+Enter excepted); a move first
// places the game cursor; F8 plays the next music track after routing; then the flow steps the
// windows asked for run.
void GameOnInput(int code, int a, int b);

// Links: a text starting "http://" or "https://" (any letter case) with something after it and
// no blank or control character is a web link. GameOpenUrl minimises the window and hands a web
// link to the desktop's opener as one argument (false when it cannot start); an empty text does
// nothing, any other text is refused and logged. Whether the opener started.
bool gameIsWebLink(const char* text);
bool GameOpenUrl(const char* text);

class CBaseSprite;
// The letterbox border image, loaded by GameInit, released by GameDone (null when missing).
CBaseSprite* gameGetBorder();

// The root window of every screen (also the engine's uiRootWnd): exists from GameInit to
// GameDone; null outside.
class UIWnd;
UIWnd* gameRootWindow();
bool gameHasRootWindow();
// False when GameInit could make no render device (the message was shown): the first frame
// then ends the program through its whole shut-down.
bool gameHasGraphics();
int gameGetPromo(); // "game.ini" [main] promo
