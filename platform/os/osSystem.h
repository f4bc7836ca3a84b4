// Platform life cycle.
#pragma once

// Destroys the window when one exists, stops every SDL subsystem that the os stand-ins
// started, makes the arrow the current cursor and sets the cursor show counter back to 0.
// Cursor and icon handles stay valid. Call once, last, at shut-down (tests call it between
// cases); safe to repeat.
void osShutdown();
