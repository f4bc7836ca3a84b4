// Graphics without a window, and without a device: both show their message and fail, so that
// the program ends through its frame's shut-down.
#include "grTestSupport.h"

#include "engine/app/appVersion.h"
#include "platform/os/osMessageBox.h"

#include <string>
#include <vector>

namespace {

// A render system whose adapter answers but which makes no device.
class cNoDeviceSystem : public IRenderSystem {
public:
    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override
    {
        if (--mRefs > 0)
            return mRefs;
        delete this;
        return 0;
    }
    tRenderResult GetDeviceCaps(sRenderCaps& caps) override { return mInner->GetDeviceCaps(caps); }
    tRenderResult GetAdapterDisplayMode(sRenderDisplayMode& mode) override
    {
        return mInner->GetAdapterDisplayMode(mode);
    }
    tRenderResult CheckDeviceFormat(uint32_t a, uint32_t u, uint32_t t, uint32_t f) override
    {
        return mInner->CheckDeviceFormat(a, u, t, f);
    }
    tRenderResult CreateDevice(uint32_t, sRenderPresentParams&, IRenderDevice** device) override
    {
        *device = nullptr;
        return RD_ERR_NOTAVAILABLE;
    }

private:
    ~cNoDeviceSystem() override { mInner->Release(); }
    uint32_t mRefs = 1;
    IRenderSystem* mInner = rdCreateRecorderSystem(nullptr);
};

IRenderSystem* MakeNoDeviceSystem()
{
    return new cNoDeviceSystem();
}

// Without a window graphics shows its message and fails: the program then ends through the
// frame's shut-down, not here.
TEST(GraphicsWithoutWindow, ShowsItsMessageAndFails)
{
    std::vector<std::string> boxes;
    osSetMessageBoxHook([&](const std::string& text, const std::string& caption, unsigned) {
        boxes.push_back(caption + ": " + text);
        return OS_IDOK;
    });
    appBraskEngineInit(BRASKENGINE_VERSION);
    rdUseRecorder(nullptr);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 0, nullptr), GR_INIT_NO_DEVICE);
    EXPECT_FALSE(grIsInit());
    EXPECT_EQ(grGetDevice(), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Window not created"});
    osSetMessageBoxHook({});
}

TEST(GraphicsWithoutDevice, ShowsItsMessageAndFails)
{
    std::vector<std::string> boxes;
    osSetMessageBoxHook([&](const std::string& text, const std::string& caption, unsigned) {
        boxes.push_back(caption + ": " + text);
        return OS_IDOK;
    });
    appBraskEngineInit(BRASKENGINE_VERSION);
    int window = 0;
    rdSetSystemFactory(MakeNoDeviceSystem);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 0, &window), GR_INIT_NO_DEVICE);
    EXPECT_FALSE(grIsInit()) << "the render system released";
    EXPECT_EQ(grGetDevice(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("The program needs video hardware supported DirectX 8.0"),
              std::string::npos)
        << boxes[0];
    grDone(false);
    rdSetSystemFactory(nullptr);
    osSetMessageBoxHook({});
}

} // namespace
