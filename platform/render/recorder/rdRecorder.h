// The recorder backend: a working device without pixels that logs every call into a
// cRenderCallLog. Buffers and textures live in memory (lock, write, read back through the
// objects); draws, Clear and Present only check their arguments; ReadPixels answers
// RD_ERR_NOTAVAILABLE. Meant for engine tests of batching, states and device resets.
#pragma once
#include "platform/render/IRenderSystem.h"
#include "platform/render/cRenderCallLog.h"

struct sRecorderOptions {
    sRenderCaps        caps;            // what GetDeviceCaps answers
    sRenderDisplayMode mode;            // adapter display mode; also the back-buffer size asked as 0
};
sRecorderOptions rdRecorderDefaults();  // rdDefaultCaps(), 1024 x 768 X8R8G8B8 at 60 Hz

// A recorder system logging into log (which must outlive it and its devices).
IRenderSystem* rdCreateRecorderSystem(cRenderCallLog* log, const sRecorderOptions& options = rdRecorderDefaults());

// From now on rdCreateSystem makes recorder systems logging into log; null goes back to gl.
void rdUseRecorder(cRenderCallLog* log, const sRecorderOptions& options = rdRecorderDefaults());
