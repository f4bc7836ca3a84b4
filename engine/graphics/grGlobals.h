// The renderer's globals, shared by the files of engine/graphics (one device per process).
#pragma once

#include "engine/graphics/grDevice.h"
#include "platform/render/IRenderSystem.h"

class CBackBuffer;
struct CBaseTexture;
struct sRenderState;

// Counters listed by grDBGOut; grFlip sets them back to 0.
struct sGrStatistics {
    int setMaterial, setTexture, setRenderState, setTextureStageState, setVertexShader;
    int drawPrimitive, numberPolygon, numberVertex;
};

struct sGrGlobals {
    IRenderSystem* system = nullptr; // null before grInit and after grDone
    IRenderDevice* device = nullptr;
    void* deviceWindow = nullptr; // the window handed to grInit; null = the application window
    bool hasDeviceWindow = false; // forgotten by grDone without keep
    sRenderCaps caps{};
    sRenderPresentParams present{}; // used for creation and for every reset
    int clientWidth = 0;            // back-buffer size: the window's drawable size once followed
    int clientHeight = 0;
    int requestedWidth = 0; // expected client size: the back-buffer size grInit asked for
    int requestedHeight = 0;
    bool resizePending = false; // the back buffer follows a new drawable size at the next reset

    int modeWidth = 0, modeHeight = 0, modeBits = 0, modeFullScreen = 0;
    int gameWidth = 0, gameHeight = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    int offsetX = 0, offsetY = 0; // back-buffer pixels

    int sceneDepth = 0; // 1 inside grBeginScene ... grEndScene
    int pageSize = 0;   // atlas page size
    sTextureFormat formats[GR_FORMAT_SLOTS]{};
    int spriteQuality = 0;

    // Clip rectangle in game coordinates of the current target (the last one set, clamped).
    int clipLeft = 0, clipTop = 0, clipWidth = 0, clipHeight = 0;

    CBackBuffer* backBuffer = nullptr;
    CRenderTarget* currentTarget = nullptr; // null or the back buffer: the back buffer

    sGrStatistics stats{};
};

extern sGrGlobals gGr;

// Internal operations of the device files.
int grRound(double value); // nearest integer, halves to the even one
void grPlaceWindow(int width, int height);
bool grWindowNeedsPlacing();
// The back buffer and the letterbox take the application window's drawable size when it differs
// from the back buffer (the device is reset with it at the next scene); true when they did.
bool grFollowWindowSize();
float grGetWindowDpiScale();
bool grDeviceWindowIsApplicationWindow();
void grRegisterTextureFormats(uint32_t backBufferFormat);
void grSetViewportProjection(const sRenderViewport& viewport, float left, float top, float right,
                             float bottom);
bool grTargetIsBackBuffer();
void grResetTransform(); // identity and an empty stack, as a new device starts
void grGetTargetSize(int* width, int* height); // pixels of the current render target
// A mesh on stage 0's texture (null: none): a triangle list with indices, else a strip.
void grDrawMesh(const sRenderState& state, CBaseTexture* texture, int vertexCount,
                const float* positions, const uint32_t* colours, const float* uvs,
                int triangleCount, const uint16_t* indices);
