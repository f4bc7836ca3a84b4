// The transitional demo screen: the sprites of "data/test/sprites.ini" drawn animated,
// mirrored, coloured, cut over two atlas pages and turned, until the game's own screens exist.
// GameDraw draws it between the root window and the cursor.
#pragma once

void demoScreenLoad();         // loads the demo sprites (GameInit)
void demoScreenUpdate(int ms); // one update step of the demo's timers
void demoScreenDraw(int time); // time: the game clock in ms
void demoScreenUnload();       // releases them (GameDone)
