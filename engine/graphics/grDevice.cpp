// The device: creation for a window and a game screen, shut-down, mode queries.
#include "engine/graphics/grDevice.h"

#include "engine/app/appMain.h"
#include "engine/app/appMessageBox.h"
#include "engine/app/appVersion.h"
#include "engine/base/logMessage.h"
#include "engine/config/settings.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSpriteHooks.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"

// The one state record shared by the renderer's functions; the device and the render system in it
// are released by grDone.
sGrGlobals gGr;

namespace {

const char* const kNoWindowText = "Window not created";
const char* const kNoDeviceText =
    "The program needs video hardware supported DirectX 8.0 or higher version";
const char* const kUnsuitableText =
    "Video card compatible with DirectX 8.0 or higher version not found";

bool CapsSuffice(const sRenderCaps& caps)
{
    // All three are required: textures with alpha, and the modulate and add texture operations.
    return (caps.textureCaps & RD_PTEXTURECAPS_ALPHA) &&
           (caps.textureOpCaps & RD_TEXOPCAPS_MODULATE) && (caps.textureOpCaps & RD_TEXOPCAPS_ADD);
}

// Hardware, then mixed, then software vertex processing; all three again with refresh rate 0.
// None made: the message about video hardware.
void CreateDevice()
{
    static const uint32_t kProcessing[3] = {RD_CREATE_HARDWARE_VERTEXPROCESSING,
                                            RD_CREATE_MIXED_VERTEXPROCESSING,
                                            RD_CREATE_SOFTWARE_VERTEXPROCESSING};
    // The break below leaves only the inner loop; the test of gGr.device in this condition stops
    // the second round once a device exists.
    for (int round = 0; round < 2 && !gGr.device; ++round) {
        if (round == 1)
            gGr.present.fullScreenRefreshRate = 0;
        for (uint32_t processing : kProcessing) {
            // Each attempt gets its own copy, so nothing a failed call might change in it reaches
            // the next attempt or gGr.present.
            sRenderPresentParams params = gGr.present;
            IRenderDevice* device = nullptr;
            if (!rdFailed(gGr.system->CreateDevice(RD_CREATE_FPU_PRESERVE | processing, params,
                                                   &device)) &&
                device) {
                gGr.device = device;
                break;
            }
        }
    }
    // Failure is only reported here; grInit sees that gGr.device is still null and returns the
    // error code.
    if (!gGr.device) {
        logPrint("ERROR: %s\n", kNoDeviceText);
        appMessageBox(kNoDeviceText, "Error", OS_MB_OK);
    }
}

// The application window goes out of sight while the device changes.
void HideApplicationWindow()
{
    if (osWindowExists() && !appIsHostWindow())
        osWindowHide();
}

void ShowApplicationWindow()
{
    if (!osWindowExists())
        return;
    osWindowShow();
    if (!appIsHostWindow())
        osWindowRaise();
}

} // namespace

bool grDeviceWindowIsApplicationWindow()
{
    // A null deviceWindow alone is ambiguous, because it is also the value after a full shut-down;
    // hasDeviceWindow tells the two cases apart.
    return gGr.hasDeviceWindow && gGr.deviceWindow == nullptr;
}

// Tears down the old device, checks the hardware, fills the presentation parameters, then creates
// the device and restores the resources. A null window means the application's own window.
// Anything but GR_INIT_OK means that no usable device was made.
int grInit(int width, int height, int bits, int fullScreen, int sync, void* window)
{
    (void)sync; // presentation always uses the device's default interval
    appCheckEngineInit();
    // A mode counts only while its device exists: after grDone (or a display-mode query that made
    // the render system alone) the same mode is made again.
    if (gGr.system && gGr.device && width == gGr.modeWidth && height == gGr.modeHeight && bits == gGr.modeBits &&
        fullScreen == gGr.modeFullScreen)
        return GR_INIT_OK;
    HideApplicationWindow();

    // Tested before grDone, so this failure leaves an existing device and mode in place.
    if (!window && !osWindowExists()) {
        appMessageBox(kNoWindowText, "Error", OS_MB_OK);
        return GR_INIT_NO_DEVICE; // the frame ends the program through its whole shut-down
    }
    const bool applicationWindow = window == nullptr;
    // Must come before modeFullScreen is overwritten below, since the window is switched only when
    // the setting changes.
    if (applicationWindow && fullScreen != gGr.modeFullScreen && !appIsHostWindow())
        osWindowSetFullScreen(fullScreen != 0);

    // Keeps the registered textures and the sprites but drops the device and the render system, so
    // both are made again below, even for a mere change of size.
    grDone(true);
    gGr.deviceWindow = window;
    gGr.hasDeviceWindow = true;
    gGr.modeFullScreen = fullScreen;
    appSetFullScreen(fullScreen);

    if (!gGr.system) {
        gGr.system = rdCreateSystem(RD_SDK_VERSION);
        if (!gGr.system)
            return GR_INIT_NO_SYSTEM;
    }
    gGr.caps = sRenderCaps{};
    gGr.system->GetDeviceCaps(gGr.caps);
    // Atlas pages are at most 512 pixels wide: a limit of 2048 gives 512, a limit of 256 gives
    // 256.
    gGr.pageSize =
        gGr.caps.maxTextureWidth < 512 ? static_cast<int>(gGr.caps.maxTextureWidth) : 512;
    if (!CapsSuffice(gGr.caps)) {
        // The message appears only while the window has the focus. Otherwise the render system is
        // released without a message and the caller gets a separate code.
        if (osWindowHasFocus()) {
            logPrint("ERROR: %s\n", kUnsuitableText);
            appMessageBox(kUnsuitableText, "Error", OS_MB_OK);
            return GR_INIT_UNSUITABLE;
        }
        gGr.system->Release();
        gGr.system = nullptr;
        return GR_INIT_NOT_FOCUSED;
    }

    sRenderDisplayMode mode{};
    gGr.system->GetAdapterDisplayMode(mode);
    int backWidth = 0, backHeight = 0;
    // Full screen takes the desktop size whatever game size was asked for; a window scales the
    // game size, so 800 x 600 at a DPI scale of 1.25 gives 1000 x 750.
    if (fullScreen) {
        backWidth = static_cast<int>(mode.width);
        backHeight = static_cast<int>(mode.height);
    } else {
        const float dpi = grGetWindowDpiScale();
        backWidth = grRound(static_cast<float>(width) * dpi);
        backHeight = grRound(static_cast<float>(height) * dpi);
    }
    gGr.modeBits = bits;

    gGr.present = sRenderPresentParams{};
    gGr.present.backBufferWidth = static_cast<uint32_t>(backWidth > 0 ? backWidth : 0);
    gGr.present.backBufferHeight = static_cast<uint32_t>(backHeight > 0 ? backHeight : 0);
    gGr.present.backBufferFormat = mode.format;
    gGr.present.swapEffect = RD_SWAPEFFECT_FLIP;
    gGr.present.window = window;
    gGr.present.windowed = true; // full screen is a borderless window of desktop size
    gGr.present.enableAutoDepthStencil = true;
    gGr.present.autoDepthStencilFormat = RD_FMT_D16;
    gGr.present.fullScreenRefreshRate = 0;
    gGr.present.presentationInterval = RD_PRESENT_INTERVAL_DEFAULT;
    gGr.clientWidth = gGr.requestedWidth = backWidth;
    gGr.clientHeight = gGr.requestedHeight = backHeight;
    gGr.resizePending = false;

    grSetGameSize(width, height);
    CreateDevice();
    // With the system released as well, grIsInit answers false after this failure.
    if (!gGr.device) { // the frame ends the program through its whole shut-down
        gGr.system->Release();
        gGr.system = nullptr;
        return GR_INIT_NO_DEVICE;
    }
    grRegisterTextureFormats(gGr.present.backBufferFormat);
    grPlaceWindow(backWidth, backHeight);
    profileGetInt("main", "SpriteQuality", &gGr.spriteQuality, 0);
    grRestoreAll();
    // The whole game screen, in game units. This also sets the viewport and projection of the new
    // device, so it has to follow CreateDevice.
    grSetClipRect(0, 0, width, height);
    ShowApplicationWindow();
    return GR_INIT_OK;
}

// Releases from the inside out: open scene, resources, device, system. With keep set, the texture
// registry and the window choice survive for the next grInit; without it they are dropped too.
void grDone(bool keep)
{
    // The scene has to be ended while its device still exists.
    if (gGr.sceneDepth)
        grEndScene();
    grReleaseResources();
    if (grGetSpriteHooks().releaseAll)
        grGetSpriteHooks().releaseAll();
    if (!keep) {
        grDeleteBackBuffer();
        if (grGetSpriteHooks().deleteAll)
            grGetSpriteHooks().deleteAll();
        // Has to run before the device is released below, because each texture gives back its
        // device object.
        gTextureLib.DeleteAll();
        gGr.deviceWindow = nullptr;
        gGr.hasDeviceWindow = false;
    }
    if (gGr.device) {
        gGr.device->Release();
        gGr.device = nullptr;
    }
    grResetTransform(); // the device that held the world transform is gone
    if (gGr.system) {
        gGr.system->Release();
        gGr.system = nullptr;
    }
}

bool grIsInit()
{
    // Tests the render system, not the device, so it is also true after grQueryDisplayMode alone
    // has created the system.
    return gGr.system != nullptr;
}

int grGetMode(int* width, int* height, int* bits, int* fullScreen)
{
    // Without a render system zeros are reported, although gGr may still hold the last mode. The
    // return value is the full-screen flag, not a success code.
    const bool known = gGr.system != nullptr;
    if (width)
        *width = known ? gGr.modeWidth : 0;
    if (height)
        *height = known ? gGr.modeHeight : 0;
    if (bits)
        *bits = known ? gGr.modeBits : 0;
    if (fullScreen)
        *fullScreen = known ? gGr.modeFullScreen : 0;
    return known ? gGr.modeFullScreen : 0;
}

void grGetDisplaySize(int* width, int* height)
{
    int w = 0, h = 0;
    // Asks the operating system, so it works without a render system and creates none.
    osGetDesktopSize(w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void grQueryDisplayMode(int* width, int* height)
{
    sRenderDisplayMode mode{};
    // A system created here stays in gGr.system until grDone or a failing grInit releases it. When
    // it cannot be made or the query fails, the size is reported as 0 x 0.
    if (!gGr.system)
        gGr.system = rdCreateSystem(RD_SDK_VERSION);
    if (!gGr.system || rdFailed(gGr.system->GetAdapterDisplayMode(mode)))
        mode = sRenderDisplayMode{};
    if (width)
        *width = static_cast<int>(mode.width);
    if (height)
        *height = static_cast<int>(mode.height);
}

IRenderDevice* grGetDevice()
{
    // No reference is added for the caller, and the pointer is not valid beyond the next grDone,
    // which a change of mode in grInit also calls.
    return gGr.device;
}

int grGetAtlasPageSize()
{
    return gGr.pageSize;
}

int grGetSpriteQuality()
{
    return gGr.spriteQuality;
}
