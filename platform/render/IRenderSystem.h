// Entry to the render backends: the system object answers adapter questions and creates the device.
// Adapter 0 only.
#pragma once
#include "platform/render/IRenderDevice.h"

class IRenderSystem {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual tRenderResult GetDeviceCaps(sRenderCaps& caps) = 0;
    virtual tRenderResult GetAdapterDisplayMode(sRenderDisplayMode& mode) = 0;
    // RD_OK when a resource of checkFormat with that usage can be made (adapterFormat: the
    // display or back-buffer format); RD_ERR_NOTAVAILABLE otherwise.
    virtual tRenderResult CheckDeviceFormat(uint32_t adapterFormat, uint32_t usage, uint32_t resourceType,
                                            uint32_t checkFormat) = 0;
    // behaviourFlags: eCreateFlags (accepted, no effect). Fills zero back-buffer sizes in params.
    virtual tRenderResult CreateDevice(uint32_t behaviourFlags, sRenderPresentParams& params,
                                       IRenderDevice** device) = 0;
protected:
    virtual ~IRenderSystem() = default;
};

// Creates the system of the current backend (the gl backend unless a test chose another);
// null when version is not RD_SDK_VERSION or the backend cannot start.
IRenderSystem* rdCreateSystem(uint32_t version);

// Chooses what rdCreateSystem makes; null restores the gl backend.
typedef IRenderSystem* (*tRenderSystemFactory)();
void rdSetSystemFactory(tRenderSystemFactory factory);
