/*
 * Checks the two ways a message box gets its answer: from a hook that receives text, caption and
 * type, or, without a display, from the default button while the box is printed to stderr. The
 * hook outlives the call that sets it, so the fixture clears it after each test.
 */
#include "platform/os/osMessageBox.h"

#include <gtest/gtest.h>

namespace {

class OsMessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override { osSetMessageBoxHook({}); }
};

TEST_F(OsMessageBoxTest, HookSeesTheBoxAndChoosesTheAnswer)
{
    std::string text, caption;
    unsigned type = 99;
    // The hook refers to locals of this test, so no box may open between the end of the test body
    // and TearDown.
    osSetMessageBoxHook([&](const std::string& t, const std::string& c, unsigned ty) {
        text = t;
        caption = c;
        type = ty;
        return OS_IDNO;
    });
    EXPECT_EQ(osMessageBox("Save changes?", "Profile", OS_MB_YESNOCANCEL), OS_IDNO);
    EXPECT_EQ(text, "Save changes?");
    EXPECT_EQ(caption, "Profile");
    EXPECT_EQ(type, OS_MB_YESNOCANCEL);
}

TEST_F(OsMessageBoxTest, WithoutADisplayTheDefaultButtonAnswersAndTheBoxGoesToStderr)
{
    struct Case {
        unsigned type;
        int answer;
    };
    // The type combines a button set with a default position: YESNO with DEFBUTTON2 answers with
    // its second button, No.
    const Case cases[] = {
        {OS_MB_OK, OS_IDOK},
        {OS_MB_OKCANCEL, OS_IDOK},
        {OS_MB_YESNO, OS_IDYES},
        {OS_MB_YESNOCANCEL, OS_IDYES},
        {OS_MB_YESNO | OS_MB_DEFBUTTON2, OS_IDNO},
        {OS_MB_YESNOCANCEL | OS_MB_DEFBUTTON3, OS_IDCANCEL},
        {OS_MB_OKCANCEL | OS_MB_DEFBUTTON3, OS_IDOK}, // no third button: the first
        {OS_MB_RETRYCANCEL, OS_IDRETRY},
        {OS_MB_OK | 0x30, OS_IDOK}, // icon bits ignored
        {OS_MB_YESNO | 0x10, OS_IDYES},
        {9, OS_IDOK}, // unknown type: one OK button
    };
    for (const Case& c : cases) {
        // Captured anew for each case, so the text found below was printed by this box.
        testing::internal::CaptureStderr();
        EXPECT_EQ(osMessageBox("Program inited sound", "Warning", c.type), c.answer) << c.type;
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("Warning"), std::string::npos) << printed;
        EXPECT_NE(printed.find("Program inited sound"), std::string::npos) << printed;
    }
}

TEST_F(OsMessageBoxTest, EmptyHookRestoresTheNormalBox)
{
    osSetMessageBoxHook(
        [](const std::string&, const std::string&, unsigned) { return OS_IDCANCEL; });
    EXPECT_EQ(osMessageBox("t", "c", OS_MB_OKCANCEL), OS_IDCANCEL);
    osSetMessageBoxHook({});
    testing::internal::CaptureStderr();
    EXPECT_EQ(osMessageBox("t", "c", OS_MB_OKCANCEL), OS_IDOK);
    // Ends the capture; the text itself does not matter here.
    testing::internal::GetCapturedStderr();
}

} // namespace
