// The gl system object: adapter questions and device creation.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/rdGL.h"

namespace {

// Reference counted: the creator holds the first reference, and the object deletes itself when the
// last is released.
class cGLSystem : public IRenderSystem {
public:
    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override
    {
        // The count is returned before the delete, since no member may be read after it.
        if (--mRefs > 0) return mRefs;
        delete this;
        return 0;
    }
    tRenderResult GetDeviceCaps(sRenderCaps& caps) override
    {
        caps = rdDefaultCaps();
        return RD_OK;
    }
    tRenderResult GetAdapterDisplayMode(sRenderDisplayMode& mode) override
    {
        return glHostDisplayMode(mode) ? RD_OK : RD_ERR_NOTAVAILABLE;
    }
    tRenderResult CheckDeviceFormat(uint32_t, uint32_t usage, uint32_t type, uint32_t format) override
    {
        // The first parameter, like that of CreateDevice, is ignored.
        return rdFormatSupported(usage, type, format) ? RD_OK : RD_ERR_NOTAVAILABLE;
    }
    tRenderResult CreateDevice(uint32_t, sRenderPresentParams& params, IRenderDevice** device) override
    {
        // With a place for the result, the pointer is nulled before anything can fail, so a failed
        // call leaves null there.
        if (!device) return RD_ERR_INVALIDCALL;
        *device = nullptr;
        cGLDevice* made = new cGLDevice();
        const tRenderResult r = made->Open(params);
        if (r != RD_OK) {
            // A device that did not open is given up through its own Release.
            made->Release();
            return r;
        }
        *device = made;
        return RD_OK;
    }

private:
    uint32_t mRefs = 1;
};

} // namespace

IRenderSystem* rdCreateGLSystem()
{
    // The host comes first, as the display mode query needs SDL's video subsystem.
    if (!glHostStart()) return nullptr;
    return new cGLSystem();
}
