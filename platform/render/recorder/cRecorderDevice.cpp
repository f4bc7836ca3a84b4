/*
 * Gives the recorder device its start and end: a back-buffer width or height of 0 is filled in
 * from the configured display mode, each on its own.
 */
#include "platform/render/recorder/cRecorderDevice.h"

cRecorderDevice::cRecorderDevice(const sRenderCaps& caps, const sRenderDisplayMode& mode, cRenderCallLog* log)
    : cRenderDeviceBase(caps, log), mMode(mode)
{
}

cRecorderDevice::~cRecorderDevice()
{
    // Called here because virtual calls made from the base destructor would no longer reach this
    // class's hooks.
    Shutdown();
}

tRenderResult cRecorderDevice::PrepareBackBuffer(sRenderPresentParams& params)
{
    if (params.backBufferWidth == 0) params.backBufferWidth = mMode.width;
    if (params.backBufferHeight == 0) params.backBufferHeight = mMode.height;
    return RD_OK;
}
