// The engine clock, the frame time and the frame-rate counter.
#pragma once

// Starts the clock: time base and last frame reading become now.
void appStartTimer();
// Milliseconds since the time base. Any thread (the base is written once, before threads).
float appGetTime();
// Milliseconds since the previous call (since appStartTimer for the first); main thread.
float appGetFrameTime();

// Frame rate: appUpdateFPS counts one frame; once more than 100 frames were counted the
// rate becomes frames / accumulated time and the count starts again.
void appSetShowFPS(bool show);
bool appGetShowFPS();
void appUpdateFPS();
float appGetFPS(); // 0 until the first rate was computed
// appUpdateFPS, then "FPS=%.1f" at (10, 10) when a rate exists and the display is on;
// called by grFlip once per presented frame.
void appDrawFPS();
// The frame-rate text as appDrawFPS draws it ("" while nothing is drawn).
const char* appFPSText();
