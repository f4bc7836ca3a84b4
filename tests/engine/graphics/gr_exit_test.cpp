// The two ends of the program that graphics decides: no window, and no device at all.
#include "grTestSupport.h"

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

TEST(GraphicsExitDeathTest, NoWindowEndsTheProgramWithItsMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rdUseRecorder(nullptr);
            grInit(1024, 768, 32, 0, 0, nullptr);
        },
        ::testing::ExitedWithCode(0), "Window not created");
}

TEST(GraphicsExitDeathTest, NoDeviceEndsTheProgramWithItsMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int window = 0;
    EXPECT_EXIT(
        {
            rdSetSystemFactory(MakeNoDeviceSystem);
            grInit(1024, 768, 32, 0, 0, &window);
        },
        ::testing::ExitedWithCode(0), "The program needs video hardware supported DirectX 8.0");
}

} // namespace
