// Shared by the fuzz targets that draw: message boxes answered OK, the engine started and the
// graphics device opened on a silent recorder.
#pragma once

#include "engine/app/appVersion.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"

#include <string>

// True when the device of width x height is open. Its textures are at most 128 pixels wide and
// high: atlas pages of 128 x 128 cost little to make and clear for each input, and images
// larger than a page are cut into pieces, which the loaders then exercise too.
inline bool fuzzStartRecorderGraphics(int width, int height)
{
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
    appBraskEngineInit(BRASKENGINE_VERSION);
    rdSetSystemFactory([] {
        sRecorderOptions options = rdRecorderDefaults();
        options.caps.maxTextureWidth = options.caps.maxTextureHeight = 128;
        return rdCreateRecorderSystem(nullptr, options);
    });
    static int window = 0;
    return grInit(width, height, 32, 0, 0, &window) == GR_INIT_OK;
}
