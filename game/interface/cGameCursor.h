// cGameCursor: the game's own mouse cursor, one for the run (made with the in-level interface in
// the last start-up stage, deleted at shut-down), reached through gGameCursor. The frame updates
// it each 25 ms step, the input callback gives it every mouse move and the draw callback draws
// it last with the clip set to the whole screen.
//
// Stand-in of the game cursor: it keeps the position and counts the steps; it draws nothing of
// its own, so its Render shows the system cursor.
#pragma once

#include <cstdint>

class cGameCursor {
public:
    void Update(int ms); // one step
    void Render();       // the system cursor shown

    int32_t x = 0;
    int32_t y = 0;
    int32_t updates = 0;
    int32_t renders = 0;
};

extern cGameCursor* gGameCursor; // null outside CreateGameCursor .. DestroyGameCursor

void CreateGameCursor(); // a second call keeps the first
void DestroyGameCursor();
