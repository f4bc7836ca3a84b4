// Recorder device: the shared device part with hooks that keep no pixels.
#pragma once
#include "platform/render/cRenderDeviceBase.h"

// Answers the base class's backend hooks with success and does no work in them, leaving the base
// class to carry the device's behaviour.
class cRecorderDevice : public cRenderDeviceBase {
public:
    cRecorderDevice(const sRenderCaps& caps, const sRenderDisplayMode& mode, cRenderCallLog* log);
    ~cRecorderDevice() override;
    // Separate from the constructor so that a failed start can be returned as a result.
    tRenderResult Open(sRenderPresentParams& params) { return Start(params); }

protected:
    tRenderResult PrepareBackBuffer(sRenderPresentParams& params) override;
    // Nothing is allocated per object, which is why ReleaseBackend is empty.
    tRenderResult CreateBackend(cRenderObject&) override { return RD_OK; }
    void          ReleaseBackend(cRenderObject&) override {}
    tRenderResult DoClear(uint32_t, uint32_t, float, uint32_t, const sRenderRect&) override { return RD_OK; }
    tRenderResult DoDraw(const sRenderDraw&) override { return RD_OK; }
    tRenderResult DoPresent() override { return RD_OK; }
    // Fails without touching the destination buffer.
    tRenderResult DoReadPixels(cRenderSurface&, void*, uint32_t) override { return RD_ERR_NOTAVAILABLE; }

private:
    // A copy, so the record passed in need not outlive the device.
    sRenderDisplayMode mMode;
};
