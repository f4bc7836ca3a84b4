// The transitional demo screen: the sprites of "data/test/sprites.ini" drawn animated,
// mirrored, coloured, cut over two atlas pages and turned, until the game's own screens exist.
// The demo window tree's screen draws them under its windows.
#pragma once

void demoScreenLoad();         // loads the demo sprites (the start-up stages)
void demoScreenUpdate(int ms); // one update step of the demo's timers
void demoScreenDraw(int time); // time: the game clock in ms
void demoScreenUnload();       // releases them (GameDone)
