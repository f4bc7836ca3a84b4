// A device that draws no pixels for tests that look at no picture: rdCreateSystem makes recorder
// systems that log nothing, so every draw still goes through the batch, the states and the
// device's argument checks, but nothing is rasterized. rdSetSystemFactory(nullptr) restores gl.
#pragma once

#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"

inline void rdUsePixellessDevice()
{
    rdSetSystemFactory([]() -> IRenderSystem* { return rdCreateRecorderSystem(nullptr); });
}
