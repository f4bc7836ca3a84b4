/*
 * Drives the version check and the message box helpers, then reads what the boxes held from
 * `boxes`. The init call returns whether the versions match and leaves the engine initialised
 * either way. The later check shows a box when no init call came before it. The last test installs
 * its own hook, so that hook has to fill `boxes` itself.
 */
#include "appTestKit.h"

#include "engine/app/appMessageBox.h"
#include "engine/app/appVersion.h"

namespace {

using AppVersion = AppTest;

TEST_F(AppVersion, MatchingVersionShowsNothing)
{
    EXPECT_FALSE(appIsEngineInit());
    EXPECT_TRUE(appBraskEngineInit(BRASKENGINE_VERSION));
    EXPECT_TRUE(appIsEngineInit());
    appCheckEngineInit();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppVersion, MismatchShowsBothVersionsAndGoesOn)
{
    // Each part of the version takes one byte, so 0x20102 is shown as 2.1.2.
    EXPECT_FALSE(appBraskEngineInit(0x20102));
    EXPECT_TRUE(appIsEngineInit()) << "initialised all the same";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "BraskEngine version mismatch");
    EXPECT_EQ(boxes[0].text, "BraskEngine version mismatch: \r\nIncoming version is 2.1.2 while "
                             "Library version is 2.1.1");
    EXPECT_EQ(boxes[0].type & OS_MB_TYPEMASK, OS_MB_OKCANCEL);
}

TEST_F(AppVersion, GraphicsWithoutTheVersionCallWarns)
{
    appCheckEngineInit();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "BraskEngine version error");
    EXPECT_EQ(boxes[0].text,
              "Please call appBraskEngineInit(BRASKENGINE_VERSION); from GameInit()");
}

using AppBoxes = AppTest;

TEST_F(AppBoxes, TextThatIsNotUtf8ShowsAsQuestionMark)
{
    appMessageBox("caf\xC3\xA9", "ok \xE2\x9C\x93", 0);
    // \xC3 opens a two-byte sequence that never ends and \xFF cannot start one. The whole text
    // becomes a single "?", its readable part "bad " included.
    appMessageBox("bad \xC3", "bad \xFF", 0);
    appMessageBox(nullptr, nullptr, 0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "caf\xC3\xA9");
    EXPECT_EQ(boxes[0].caption, "ok \xE2\x9C\x93");
    EXPECT_EQ(boxes[1].text, "?");
    EXPECT_EQ(boxes[1].caption, "?");
    EXPECT_EQ(boxes[2].text, "");
}

TEST_F(AppBoxes, OkCancelAnswersZeroForOkAndOneForCancel)
{
    // Static, because the callbacks below capture nothing and could not reach a local.
    static int answer = -1;
    int reply = OS_IDOK;
    // `reply` is captured by reference, so changing it later changes what the next box answers.
    osSetMessageBoxHook([&](const std::string& text, const std::string& caption, unsigned type) {
        boxes.push_back({caption, text, type});
        return reply;
    });
    appMessageBoxOkCancel("Caption", "Text", "Continue", "Later", [](int r) { answer = r; });
    EXPECT_EQ(answer, 0);
    reply = OS_IDCANCEL;
    appMessageBoxOkCancel("Caption", "Text", "Continue", "Later", [](int r) { answer = r; });
    EXPECT_EQ(answer, 1);
    appMessageBoxOkCancel("Caption", "Text", nullptr, nullptr, nullptr);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].type & OS_MB_TYPEMASK, OS_MB_OKCANCEL);
    EXPECT_EQ(boxes[0].caption, "Caption");
    EXPECT_EQ(boxes[0].text, "Text");
}

} // namespace
