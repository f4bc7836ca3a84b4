// The graphics device and the frame: one device per process, main thread only.
//
// The game draws in game coordinates (the game screen given to grInit); the back buffer has the
// window's client size (windowed) or the desktop's (full screen), and the game screen is scaled
// uniformly into it and centred between letterbox bars. Drawing calls do nothing outside a scene.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/graphics/sTextureFormat.h"
#include "platform/render/IRenderDevice.h"

#include <cstdint>

class CSprite;
class CRenderTarget;

// grInit results.
enum : int {
    GR_INIT_OK = 0,          // created, or the mode was already current
    GR_INIT_NO_SYSTEM = 1,   // the render system could not start
    GR_INIT_NOT_FOCUSED = 2, // device unsuitable; the window had no focus (no message)
    GR_INIT_UNSUITABLE = 3,  // device unsuitable; the message was shown
    GR_INIT_NO_DEVICE = 4,
};

// Texture-format slots filled by grInit from the formats the device supports.
enum : int {
    GR_FORMAT_OPAQUE = 0,
    GR_FORMAT_MASK_ALPHA = 1,
    GR_FORMAT_FULL_ALPHA = 2,
    GR_FORMAT_SLOTS = 3
};

// ---- Device ------------------------------------------------------------------------------------
// Creates (or re-creates) the device for a game screen of width x height. window: a window handle
// for the device, or null for the application window; with neither: the message "Window not
// created" and GR_INIT_NO_DEVICE. When no device can be made: the message about video hardware,
// the render system released and GR_INIT_NO_DEVICE (the program then ends through its frame's
// shut-down). The same width, height, bits and full-screen flag as the current mode:
// 0, no change. sync is accepted and has no effect.
int grInit(int width, int height, int bits, int fullScreen, int sync, void* window);
// Ends the scene and releases the device objects; without keep also deletes the back buffer,
// every sprite and texture and forgets the device window.
void grDone(bool keep);
bool grIsInit(); // the render system exists
// The mode given to grInit; all 0 before the render system exists. Result: the full-screen flag.
int grGetMode(int* width, int* height, int* bits, int* fullScreen);
void grGetDisplaySize(int* width, int* height); // the desktop size
// Adapter 0's current display mode (starts the render system when missing); 0, 0 on failure.
void grQueryDisplayMode(int* width, int* height);
IRenderDevice* grGetDevice(); // null when not created

// ---- Frame -------------------------------------------------------------------------------------
// Opens the scene (true also when one is open already); false while the device is lost or
// missing. A device that can be reset is reset here, its resources restored and the game told
// with the notification (0, 0x314, 0). Clears the back buffer to opaque black.
bool grBeginScene();
void grEndScene(); // flushes the batch and ends an open scene
bool grIsInScene();
// Frame-rate text, letterbox bars (the border sprites, mirrored on the right when the same; black
// beyond them), end of scene, present. Either sprite may be null.
void grFlip(CSprite* left, CSprite* right);
// Flushes the batch, then clears colour and depth of the whole target (null = back buffer).
void grClear(CRenderTarget* target, uint32_t argb);

// ---- Letterbox ---------------------------------------------------------------------------------
// A window point (back-buffer pixels) as a game point, each coordinate to the nearest integer;
// with clamp inside [0, game width] x [0, game height].
gPoint grScreenToLogical(int x, int y, bool clamp);
void grSetGameSize(int width, int height); // game size and letterbox; nothing before grInit
// The game size: what the back buffer's clip covers once a target is left (0, 0 before grInit).
void grGetGameSize(int* width, int* height);
void grGetLetterbox(float* scale, int* offsetX, int* offsetY);
void grGetBackBufferSize(int* width, int* height);

// ---- Textures ----------------------------------------------------------------------------------
// The slot for an image: full alpha when alpha is wanted, else mask alpha when that is wanted,
// else opaque. bitsPerPixel and quality do not decide.
const sTextureFormat* grGetTextureFormat(int bitsPerPixel, bool hasAlpha, bool maskAlpha,
                                         int quality);
const sTextureFormat* grGetFormatSlot(int slot); // null outside 0..2
// One-level managed texture; null unless both sizes are powers of two from 2 to 32768 within the
// device's maximum texture size, or when the device refuses.
IRenderTexture* grCreateTexture(int width, int height, const sTextureFormat* format);
int grGetAtlasPageSize(); // min(maximum texture width, 512); 0 before grInit
int grGetSpriteQuality(); // the profile's [main] SpriteQuality, read by grInit

// ---- Device resources --------------------------------------------------------------------------
void grReleaseResources(); // everything a device reset destroys
void grRestoreResources(bool withSprites);
void grRestoreAll(); // grRestoreResources(true)

// Diagnostic listing to the error log: sprites, textures (each dumped as "%d%d%d.tga"), counters.
void grDBGOut();
