// cGameCursor: the game's own animated mouse cursor, one for the run. CreateInterface makes it
// (the system cursor hidden) and DestroyInterface deletes it (the system cursor shown). The
// frame updates it each 25 ms step, the input callback gives it every mouse move and the draw
// callback draws it last with the clip set to the whole screen. Whether it is drawn follows the
// game-cursor switch, which the profile sets through its cursor hook.
#pragma once

#include "core/anim/cAnimationPlayer.h"

#include <cstdint>

constexpr int kGameCursorStates = 5;
// The state (an index into the players) of "Cursor_Normal", the only one ever selected.
constexpr uint32_t kGameCursorNormal = 0;
// The drawn picture's top-left corner stands this far above and left of the mouse point.
constexpr int kGameCursorHotSpot = 6;

class cGameCursor {
public:
    // Five empty players (1000 ms, one frame), each then copied from "Cursor_Normal" when the
    // registry has it: not centred, the stick-on-end flag kept, its timer running from 0.
    cGameCursor();

    // One step: the current state's player advances; a looping one restarts when it fires.
    void Update(int ms);
    // With the system-cursor flag clear and the switch on: player 0 at (x - 6, y - 6) and the
    // system cursor hidden; otherwise the system cursor shown and nothing drawn.
    void Render();
    // Pausing keeps the state and selects the normal one; resuming brings the kept state back.
    void Park();
    void Unpark();
    // The system cursor flag set and shown; every player drops its record reference.
    void Shutdown();

    // The current state's player; a shared empty one for a state of 5 or more.
    Core::cAnimationPlayer& CurrentPlayer();

    Core::cAnimationPlayer players[kGameCursorStates];
    uint32_t state = kGameCursorNormal;
    uint32_t storedState = kGameCursorNormal;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t systemCursor = 0;
};

extern cGameCursor* gGameCursor; // null outside CreateInterface .. DestroyInterface
// The game-cursor switch: the player's cursor choice, kept by the profile's cursor hook.
extern bool gGameCursorOn;

// The profile's cursor hook: the switch takes the choice.
void gameCursorSwitch(bool on);
