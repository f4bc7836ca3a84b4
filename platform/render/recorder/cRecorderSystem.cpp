// The recorder's system object and the switch that makes rdCreateSystem use it.
#include "platform/render/recorder/cRecorderDevice.h"
#include "platform/render/recorder/rdRecorder.h"
#include "platform/render/rdFormat.h"

namespace {

// Answers from its own copy of the options and logs the queries and device creations with their
// results. It starts with one reference, owned by whoever created it, and must live on the heap
// because Release deletes it.
class cRecorderSystem : public IRenderSystem {
public:
    cRecorderSystem(cRenderCallLog* log, const sRecorderOptions& options) : mLog(log), mOptions(options) {}

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override
    {
        // The count reaches 0 on the last release. After the delete the members are gone, so 0 is
        // returned as a constant instead of reading mRefs.
        if (--mRefs > 0) return mRefs;
        delete this;
        return 0;
    }
    tRenderResult GetDeviceCaps(sRenderCaps& caps) override
    {
        caps = mOptions.caps;
        Log("System.GetDeviceCaps", {}, RD_OK);
        return RD_OK;
    }
    tRenderResult GetAdapterDisplayMode(sRenderDisplayMode& mode) override
    {
        mode = mOptions.mode;
        Log("System.GetAdapterDisplayMode", {}, RD_OK);
        return RD_OK;
    }
    tRenderResult CheckDeviceFormat(uint32_t adapterFormat, uint32_t usage, uint32_t type, uint32_t format) override
    {
        // adapterFormat is logged but has no influence on the answer.
        const tRenderResult r = rdFormatSupported(usage, type, format) ? RD_OK : RD_ERR_NOTAVAILABLE;
        Log("System.CheckDeviceFormat", {double(adapterFormat), double(usage), double(type), double(format)}, r);
        return r;
    }
    tRenderResult CreateDevice(uint32_t flags, sRenderPresentParams& params, IRenderDevice** device) override
    {
        // A null device pointer skips the creation but is still logged, with RD_ERR_INVALIDCALL.
        tRenderResult r = device ? RD_OK : RD_ERR_INVALIDCALL;
        cRecorderDevice* made = nullptr;
        if (r == RD_OK) {
            made = new cRecorderDevice(mOptions.caps, mOptions.mode, mLog);
            r = made->Open(params);
            if (r != RD_OK) {
                // A device that failed to open is given up here, so the caller has nothing to
                // release.
                made->Release();
                made = nullptr;
            }
        }
        // Written on failure too, so the caller gets null and not an old pointer.
        if (device) *device = made;
        // Logged after Open, so a size it wrote back into params is the one recorded.
        Log("System.CreateDevice", {double(flags), double(params.backBufferWidth), double(params.backBufferHeight),
                                    double(params.backBufferFormat)}, r);
        return r;
    }

private:
    void Log(const char* name, std::initializer_list<double> args, tRenderResult r)
    {
        // A null log is allowed: the system then works without recording.
        if (mLog) mLog->Add(name, args, r);
    }

    uint32_t         mRefs = 1;
    cRenderCallLog*  mLog;
    sRecorderOptions mOptions;
};

// A factory takes no arguments, so rdUseRecorder leaves the log and options here for
// rdMakeInstalledRecorder to pick up. The log is not owned.
cRenderCallLog*  gRecorderLog = nullptr;
sRecorderOptions gRecorderOptions;

IRenderSystem* rdMakeInstalledRecorder()
{
    return rdCreateRecorderSystem(gRecorderLog, gRecorderOptions);
}

} // namespace

sRecorderOptions rdRecorderDefaults()
{
    return sRecorderOptions{rdDefaultCaps(), sRenderDisplayMode{1024, 768, 60, RD_FMT_X8R8G8B8}};
}

IRenderSystem* rdCreateRecorderSystem(cRenderCallLog* log, const sRecorderOptions& options)
{
    return new cRecorderSystem(log, options);
}

void rdUseRecorder(cRenderCallLog* log, const sRecorderOptions& options)
{
    // Stored before the factory is installed, so it finds them in place. The options are copied; a
    // later call replaces both for systems made from then on.
    gRecorderLog = log;
    gRecorderOptions = options;
    rdSetSystemFactory(log ? rdMakeInstalledRecorder : nullptr);
}
