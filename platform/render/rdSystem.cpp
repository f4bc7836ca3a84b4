// rdCreateSystem: the backend switch.
#include "platform/render/IRenderSystem.h"
#include "platform/render/gl/rdGL.h"

namespace {
// Null means the gl backend. A change affects later rdCreateSystem calls, not systems already
// made.
tRenderSystemFactory gFactory = nullptr;
}

IRenderSystem* rdCreateSystem(uint32_t version)
{
    // Checked before the factory, so a wrong version gets null from either backend.
    if (version != RD_SDK_VERSION) return nullptr;
    return gFactory ? gFactory() : rdCreateGLSystem();
}

void rdSetSystemFactory(tRenderSystemFactory factory)
{
    gFactory = factory;
}
