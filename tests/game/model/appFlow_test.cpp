// The start of the application flow: animations.bin opened by AppStart, loaded by the start-up
// stages, the group "always" loaded with the game data and given back by GameDone.
#include "engine/app/appGame.h"
#include "gameStartKit.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/strHash.h"
#include "game/model/appFlow.h"
#include "game/model/gameMain.h"
#include "support/pngWriter.h"

#include <string>

namespace {

using Core::gAnimationManager;

void AppFlowPutInt(std::string& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

void AppFlowPutString(std::string& out, const std::string& text)
{
    out.push_back(static_cast<char>(text.size()));
    if (!text.empty())
        out += text + std::string(1, '\0');
}

class AppFlow : public GameStartTest {
protected:
    void TearDown() override
    {
        if (!done)
            GameDone();
        osWindowDestroy();
        osSetMessageBoxHook({});
        gAnimationManager.Reset();
    }
    bool done = false;
    // n records "Rec<i>", the first `always` of them in the group "always", each with an image.
    void AnimationFile(int n, int always)
    {
        std::string bytes;
        AppFlowPutInt(bytes, n);
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(8, 8, 0xFF));
        for (int i = 0; i < n; ++i) {
            const std::string path = "data/anim/rec" + std::to_string(i) + ".png";
            work.Write(path, std::string(png.begin(), png.end()));
            AppFlowPutString(bytes, "Rec" + std::to_string(i));
            AppFlowPutString(bytes, i < always ? "always" : "");
            AppFlowPutString(bytes, path);
            AppFlowPutString(bytes, "");
            AppFlowPutInt(bytes, 1000);
            bytes += std::string("\x01\0\0\0\x01\0\x01\0", 8);
        }
        work.Write("data/animations.bin", bytes);
    }
    int32_t Refs(int i)
    {
        const std::string name = "Rec" + std::to_string(i);
        return gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe(name.c_str()))).refCount;
    }
};

TEST_F(AppFlow, TheStartLoadsEveryRecordAndTheGroupAlways)
{
    AnimationFile(23, 3);
    if (!Launch(""))
        GTEST_SKIP() << "no window";
    EXPECT_EQ(gAnimationManager.Count(), 0) << "the stages follow the logo chain";
    gameSetAccumulator(-25.0f);
    gameAdvance(25.0f); // no logo file: the chain ends at the first update
    EXPECT_EQ(appAnimationRecordCount(), 23);
    EXPECT_EQ(appAnimationStageCount(), 2);
    ASSERT_EQ(gAnimationManager.Count(), 23);
    for (int i = 0; i < 23; ++i)
        ASSERT_GE(gAnimationManager.FindIndex(strHashSafe(("Rec" + std::to_string(i)).c_str())), 0) << i;
    EXPECT_FALSE(appStartupStream().HasBuffer()) << "the last stage closed the file";
    EXPECT_EQ(Refs(0), 1);
    EXPECT_EQ(Refs(2), 1);
    EXPECT_EQ(Refs(3), 0);
    EXPECT_EQ(gAnimationManager.GroupLoads("always"), 1);
    GameDone();
    done = true;
    EXPECT_EQ(Refs(0), 0) << "GameDone gives the game data back";
    EXPECT_EQ(gAnimationManager.GroupLoads("always"), 0);
}

TEST_F(AppFlow, NoAnimationFileLoadsNothing)
{
    if (!Launch(""))
        GTEST_SKIP() << "no window";
    gameSetAccumulator(-25.0f);
    gameAdvance(25.0f);
    EXPECT_EQ(appAnimationRecordCount(), 0);
    EXPECT_EQ(gAnimationManager.Count(), 0);
    EXPECT_FALSE(appStartupStream().HasBuffer());
}

} // namespace
