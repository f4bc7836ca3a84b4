/*
 * Runs the joystick layer on a fake device, so no hardware is needed. The index that attaching
 * returns is the handle for reading capabilities, setting and reading positions, and detaching;
 * after the detach it must stop answering. Attaching and detaching also put device-change messages
 * in the shared queue, which is why the fixture empties it around each test.
 */
#include "platform/os/osJoystick.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "platform/os/osSystem.h"

#include <gtest/gtest.h>

namespace {

class OsJoystickTest : public ::testing::Test {
protected:
    void SetUp() override { osMessagesReset(); }
    void TearDown() override
    {
        // The reset comes last, so the next test starts with an empty queue whatever the shutdown
        // does.
        osShutdown();
        osMessagesReset();
    }
};

TEST_F(OsJoystickTest, FakeDeviceReportsCapabilitiesPositionAndButtons)
{
    // Compared with the count before attaching, so joysticks of the machine itself do not upset
    // the test.
    int before = osJoystickCount();
    int device = osJoystickAttachFake();
    ASSERT_GE(device, 0);
    EXPECT_EQ(osJoystickCount(), before + 1);

    osJoystickCaps caps;
    ASSERT_TRUE(osJoystickGetCaps(device, caps));
    EXPECT_EQ(caps.xMin, 0u);
    EXPECT_EQ(caps.xMax, 65535u);
    EXPECT_EQ(caps.yMax, 65535u);
    EXPECT_EQ(caps.numButtons, 4u);
    EXPECT_EQ(caps.numAxes, 3u);

    osJoystickPos pos;
    ASSERT_TRUE(osJoystickGetPos(device, pos));
    EXPECT_EQ(pos.x, 32768u) << "at rest in the centre";
    EXPECT_EQ(pos.y, 32768u);
    EXPECT_EQ(pos.buttons, 0u);

    // Field order is x, y, z, buttons. Besides the range ends there are points close to the
    // centre: 32735 is 33 below 32768 and 32800 is 32 above, and both must come back exact, with
    // no dead zone.
    const osJoystickPos cases[] = {
        {0, 65535, 32768, OS_JOY_BUTTON1},
        {65535, 0, 100, OS_JOY_BUTTON2 | OS_JOY_BUTTON4},
        {32735, 32800, 32768, OS_JOY_BUTTON1 | OS_JOY_BUTTON2 | OS_JOY_BUTTON3 | OS_JOY_BUTTON4},
    };
    for (const osJoystickPos& c : cases) {
        ASSERT_TRUE(osJoystickSetFake(device, c));
        ASSERT_TRUE(osJoystickGetPos(device, pos));
        EXPECT_EQ(pos.x, c.x);
        EXPECT_EQ(pos.y, c.y);
        EXPECT_EQ(pos.z, c.z);
        EXPECT_EQ(pos.buttons, c.buttons);
    }

    EXPECT_TRUE(osJoystickDetachFake(device));
    EXPECT_EQ(osJoystickCount(), before);
    EXPECT_FALSE(osJoystickGetPos(device, pos)) << "gone";
}

TEST_F(OsJoystickTest, MissingDevicesDoNotAnswer)
{
    osJoystickPos pos;
    pos.x = 7;
    osJoystickCaps caps;
    EXPECT_FALSE(osJoystickGetPos(-1, pos));
    // Indices start at 0, so the count itself is the first one without a device.
    EXPECT_FALSE(osJoystickGetPos(osJoystickCount(), pos));
    EXPECT_EQ(pos.x, 7u) << "untouched";
    EXPECT_FALSE(osJoystickGetCaps(osJoystickCount() + 3, caps));
    EXPECT_FALSE(osJoystickSetFake(osJoystickCount(), pos));
    EXPECT_FALSE(osJoystickDetachFake(-1));
}

TEST_F(OsJoystickTest, AttachingAndDetachingReportADeviceChange)
{
    // Empties the queue, so the second call sees only what the detach added.
    auto messages = [] {
        std::vector<uint32_t> out;
        osMessage msg;
        while (osPeekMessage(msg))
            out.push_back(msg.message);
        return out;
    };
    int device = osJoystickAttachFake();
    ASSERT_GE(device, 0);
    EXPECT_EQ(messages(), std::vector<uint32_t>{OS_WM_DEVICECHANGE});
    osJoystickDetachFake(device);
    EXPECT_EQ(messages(), std::vector<uint32_t>{OS_WM_DEVICECHANGE});
}

} // namespace
