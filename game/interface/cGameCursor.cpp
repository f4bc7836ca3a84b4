// The game cursor: its animation, steps, drawing and the parking of its state.
#include "game/interface/cGameCursor.h"

#include "core/anim/cAnimationManager.h"
#include "engine/app/appCursor.h"

// Runs the animated mouse cursor and decides on each Render whether it or the system cursor is
// visible. The constructor copies the animations from the registry, Update advances the current
// one, and Render draws only while the global switch is on and the object's system-cursor flag is
// clear.
cGameCursor* gGameCursor = nullptr;
bool gGameCursorOn = false;

namespace {

const char* const kGameCursorAnimations[kGameCursorStates] = {
    "Cursor_Normal", "Cursor_Normal", "Cursor_Normal", "Cursor_Normal", "Cursor_Normal"};

Core::cAnimationPlayer& gameCursorIdlePlayer()
{
    static Core::cAnimationPlayer idle;
    return idle;
}

} // namespace

void gameCursorSwitch(bool on)
{
    gGameCursorOn = on;
}

cGameCursor::cGameCursor()
{
    for (int i = 0; i < kGameCursorStates; ++i) {
        const Core::cAnimationPlayer* record =
            Core::gAnimationManager.Get(kGameCursorAnimations[i]);
        if (!record)
            continue;
        Core::cAnimationPlayer& player = players[i];
        player = *record;
        player.SetFlag(Core::ANIM_CENTRED, false); // also keeps the stick-on-end flag's end
        player.timer.Restart();
    }
}

Core::cAnimationPlayer& cGameCursor::CurrentPlayer()
{
    // The range check keeps an out-of-range state from reading past the array.
    return state < kGameCursorStates ? players[state] : gameCursorIdlePlayer();
}

void cGameCursor::Update(int ms)
{
    CurrentPlayer().Update(ms);
}

void cGameCursor::Render()
{
    if (!systemCursor && gGameCursorOn) {
        // A mouse point of (100, 50) puts the picture's corner at (94, 44).
        players[0].DrawAtInt(gPoint{x - kGameCursorHotSpot, y - kGameCursorHotSpot});
        appShowCursor(false);
    } else {
        appShowCursor(true);
    }
}

void cGameCursor::Park()
{
    // There is a single slot, so a second Park before Unpark would replace the kept state with the
    // normal one.
    storedState = state;
    state = kGameCursorNormal;
}

void cGameCursor::Unpark()
{
    state = storedState;
}

void cGameCursor::Shutdown()
{
    // With the flag set, a later Render takes the system-cursor branch and leaves the released
    // players alone.
    systemCursor = 1;
    appShowCursor(true);
    for (Core::cAnimationPlayer& player : players)
        player.Release();
}
