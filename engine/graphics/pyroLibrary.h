// The particle library: the module loaded once per run from the program's folder, the library
// object its entry gives, and the device handed to it.
#pragma once

#include "particles/particleApi.h"

namespace PyroParticles {
class CPyroGraphics;
}
struct osLibrary;

extern osLibrary* gPyroModule;                     // null until loaded
extern PyroParticles::ILibrary* gPyroLibrary;      // null without the library
extern PyroParticles::CPyroGraphics* gPyroDevice;  // made once the library object exists

// Loads kParticlesModuleName from the program's folder (first call only; later calls return
// at once). Missing: the box with the module's file name, caption "file not found" (OK and
// Cancel, the answer unused), and no library object. Otherwise the entry is called with
// (0x1010F, 2); with a library object the device is made and handed to it (SetDevice(device,
// 0)). Without the library object the effects draw nothing.
void pyroLoadLibrary();
