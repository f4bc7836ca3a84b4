// Graphics device and frame: the renderer's public device functions.
// Game coordinates: the game screen given to grInit, scaled uniformly into the back buffer
// and centred between letterbox bars. Main thread only.
#pragma once

#include "engine/base/gPoint.h"

class CSprite;

// Creates or re-creates the device for the game screen width x height (0 ok or unchanged,
// 1 no device system, 2/3 device unsuitable, 4 no device or no window).
int grInit(int width, int height, int bits, int fullScreen, int sync, void* window);
// Ends the scene and releases the device (keep: sprites and their descriptions stay).
void grDone(bool keep);
bool grIsInit();
// Mode given to grInit; all 0 before the device exists. Returns the full-screen flag.
int grGetMode(int* width, int* height, int* bits, int* fullScreen);
// The desktop's display mode (0, 0 when unknown).
void grQueryDisplayMode(int* width, int* height);
// Opens the scene; false when the device is lost or missing.
bool grBeginScene();
void grEndScene();
// Frame-rate text, letterbox bars (each sprite may be null), end of scene, present.
void grFlip(CSprite* left, CSprite* right);
// A window point as a game point: nearest((x - offset x) / scale), the same for y; with
// clamp each is kept within [0, game width] and [0, game height].
gPoint grScreenToLogical(int x, int y, bool clamp);
void grReleaseResources();
void grRestoreAll();
// Diagnostic dump of sprites and textures to the error log.
void grDBGOut();
