// Loading the particle library.
#include "engine/graphics/pyroLibrary.h"

#include "engine/app/appMessageBox.h"
#include "engine/graphics/CPyroGraphics.h"
#include "platform/os/osFolders.h"
#include "platform/os/osLibrary.h"
#include "platform/os/osMessageBox.h"

#include <string>

osLibrary* gPyroModule = nullptr;
PyroParticles::ILibrary* gPyroLibrary = nullptr;
PyroParticles::CPyroGraphics* gPyroDevice = nullptr;

void pyroLoadLibrary()
{
    static bool tried = false;
    if (tried)
        return;
    // Set before the attempt, so a failed load is not repeated and the message box appears at most
    // once.
    tried = true;
    gPyroModule = osLibraryOpen(osGetProgramFolder() + "/" + kParticlesModuleName);
    if (!gPyroModule) {
        appMessageBox(kParticlesModuleName, "file not found", OS_MB_OKCANCEL);
        return;
    }
    auto entry = reinterpret_cast<tParticlesEntry>(osLibrarySymbol(gPyroModule, kParticlesEntryName));
    // The module stays open here although no library object exists, so callers must test
    // gPyroLibrary, not gPyroModule.
    if (!entry)
        return;
    gPyroLibrary = entry(PyroParticles::kLibraryVersion, 2);
    if (!gPyroLibrary)
        return;
    // Made only after the entry has returned a library object, so a non-null device implies a
    // non-null library.
    gPyroDevice = new PyroParticles::CPyroGraphics(); // kept for the run
    gPyroLibrary->SetDevice(gPyroDevice, 0);
}
