// The start-up: AppStart opens "data/animations.bin" and shows the logo; past the logo the
// application loading runs one start-up stage per step (animation records ten a stage, the
// game data, the map's set-up, the cursor and the interface) and then opens the main menu;
// GameDone gives everything back.
#include "flowTestKit.h"

#include "core/util/cBinaryStream.h"
#include "core/util/strHash.h"
#include "game/fx/cFireWorks.h"
#include "game/fx/fxManager.h"
#include "game/model/cProfile.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cGameCursor.h"
#include "game/map/cFog.h"
#include "game/map/cObjectFactory.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UIMainMenu.h"
#include "game/model/cProfile.h"
#include "game/rules/cBalance.h"
#include "core/ui/UILogo.h"
#include "support/pngWriter.h"

#include <functional>
#include <string>

namespace {

using Core::gAnimationManager;

// Appends the value as four bytes, lowest first, so 1000 (0x3E8) goes out as E8 03 00 00. The cast
// to unsigned before the shift keeps a negative value from being shifted as a signed number.
void AppFlowPutInt(std::string& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// Appends a length byte, the text and a closing zero that the length does not count. A
// 19-character path thus takes 21 bytes, while an empty text is the single byte 0 with no closing
// zero. The length has one byte, so a text must stay below 256 characters.
void AppFlowPutString(std::string& out, const std::string& text)
{
    out.push_back(static_cast<char>(text.size()));
    if (!text.empty())
        out += text + std::string(1, '\0');
}

class AppFlow : public FlowTest {
protected:
    // n records "Rec<i>", the first `always` of them in the group "always", each with an image.
    // Written in reverse name order, so that only a sorted registry finds them by id.
    void AnimationFile(int n, int always)
    {
        std::string bytes;
        AppFlowPutInt(bytes, n);
        // One encoded picture serves every record; only the paths differ, so each record still
        // names a file of its own.
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(8, 8, 0xFF));
        for (int i = 0; i < n; ++i) {
            const std::string path = "data/anim/rec" + std::to_string(i) + ".png";
            work.Write(path, std::string(png.begin(), png.end()));
            AppFlowPutString(bytes, "Rec" + std::to_string(i));
            // An empty group name puts the record in no named group. With n = 25 and always = 3,
            // Rec0 to Rec2 carry "always" and Rec3 is the first without it.
            AppFlowPutString(bytes, i < always ? "always" : "");
            AppFlowPutString(bytes, path);
            AppFlowPutString(bytes, "");
            AppFlowPutInt(bytes, 1000);
            // The explicit length 8 is needed because the literal holds zero bytes; without it the
            // string would end after the first byte and all later records would be read from the
            // wrong place.
            bytes += std::string("\x01\0\0\0\x01\0\x01\0", 8);
        }
        work.Write("data/animations.bin", bytes);
    }
    // The reference count of Rec<i>, looked up by the hash of its name. The index goes to RecordAt
    // unchecked, so ask only for records that are registered.
    int32_t Refs(int i)
    {
        const std::string name = "Rec" + std::to_string(i);
        return gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe(name.c_str()))).refCount;
    }
    // True when each of Rec0 to Rec<n-1> is found by its hash; a negative index means not found.
    // With n = 0 nothing is looked up and the answer is true.
    bool AllFound(int n)
    {
        for (int i = 0; i < n; ++i)
            if (gAnimationManager.FindIndex(strHashSafe(("Rec" + std::to_string(i)).c_str())) < 0)
                return false;
        return true;
    }
    // Past the logo (no logo file: it ends at its first update): the loading screen.
    Menu::UIGameLoading* PastTheLogo()
    {
        // This check does not stop the test, so a wrong first screen is reported and the stepping
        // still goes on. The result can be null, which is why callers assert it.
        EXPECT_NE(ScreenAs<UILogo>(), nullptr) << "the flow starts on the logo";
        return StepUntil<Menu::UIGameLoading>(2);
    }
};

// What each stage adds; a row's test is false before its stage and true once it ran.
struct sStageRow {
    // Counted from 0, like stagesDone just before the step that runs the stage.
    int stage;
    const char* what;
    // A function instead of a stored value, because the same row is asked again before and after
    // each step.
    std::function<bool()> done;
};

// 25 records give 25 / 10 = 2 animation stages and, with the 8 fixed ones, 10 in all. Stage 1
// reads ten records and stage 2 the other fifteen, so the remainder joins the last animation stage
// instead of getting its own.
TEST_F(AppFlow, TwentyFiveRecordsLoadInStagesAndTheMainMenuFollows)
{
    AnimationFile(25, 3);
    ASSERT_TRUE(Launch(""));
    EXPECT_EQ(appAnimationRecordCount(), 25);
    EXPECT_EQ(appAnimationStageCount(), 2);
    EXPECT_EQ(appStartupStageCount(), 10);
    EXPECT_EQ(gAnimationManager.Count(), 0) << "the stages follow the logo";
    Menu::UIGameLoading* loading = PastTheLogo();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->stageTotal, 10);
    ASSERT_TRUE(StepUntilShown(loading));
    EXPECT_EQ(loading->stagesDone, 0) << "no stage while fading in";
    // Once true, a row must stay true to the end. That is why the first asks for at least ten
    // records: the count goes on to 25 in stage 2. No row names stage 0, so that step must leave
    // all of these states unchanged.
    const sStageRow rows[] = {
        {1, "ten records", [] { return gAnimationManager.Count() >= 10; }},
        {2, "the last fifteen", [] { return gAnimationManager.Count() == 25; }},
        {2, "the file closed", [] { return !appStartupStream().HasBuffer(); }},
        {4, "the group always", [] { return gAnimationManager.GroupLoads("always") == 1; }},
        {5, "the balance", [] { return gBalance != nullptr; }},
        {6, "the effects", [] { return FxManager::gFireWorks != nullptr; }},
        {7, "the object factory", [] { return gObjectFactory != nullptr; }},
        {8, "the fog", [] { return gFog != nullptr; }},
        {9, "the cursor", [] { return gGameCursor != nullptr; }},
        {9, "the interface", [] { return gInterface != nullptr; }},
    };
    // Each pass runs one stage and checks the whole table on both sides of it. The row of stage 4,
    // for example, must be false before the step (4 > 4) and true after it (4 >= 4), so work done
    // too early fails as well as work left out.
    while (loading->stagesDone < loading->stageTotal) {
        const int stage = loading->stagesDone;
        for (const sStageRow& row : rows)
            EXPECT_EQ(row.done(), stage > row.stage) << row.what << " before stage " << stage;
        Step();
        // Fatal on purpose: if a step did not advance stagesDone, the loop would never end.
        ASSERT_EQ(loading->stagesDone, stage + 1);
        for (const sStageRow& row : rows)
            EXPECT_EQ(row.done(), stage >= row.stage) << row.what << " after stage " << stage;
        if (stage == 1) {
            EXPECT_TRUE(appStartupStream().HasBuffer()) << "stage 1 leaves the rest";
        }
    }
    EXPECT_TRUE(AllFound(25)) << "sorted";
    // Rec0 belongs to the group loaded in stage 4 and holds one reference; Rec3 lies just outside
    // the group and is registered but not loaded.
    EXPECT_EQ(Refs(0), 1);
    EXPECT_EQ(Refs(3), 0);
    EXPECT_EQ(ScreenAs<Menu::UIGameLoading>(), loading) << "the last stage's step";
    ASSERT_NE(StepUntil<Menu::UIMainMenu>(30), nullptr) << "the main menu after the fade-out";
    EXPECT_NE(ScreenAs<Menu::UIMainMenu>()->dialogKind, Menu::MainMenuScoresDialog);
    ASSERT_FALSE(flowMusicRequests().empty());
    EXPECT_EQ(flowMusicRequests().back().name, "menu");

    GameDone();
    EXPECT_EQ(Refs(0), 0) << "GameDone gives the game data back";
    EXPECT_EQ(gAnimationManager.GroupLoads("always"), 0);
    EXPECT_EQ(gGameCursor, nullptr);
    EXPECT_EQ(gInterface, nullptr);
    EXPECT_EQ(gObjectFactory, nullptr);
    EXPECT_EQ(gFog, nullptr);
}

// N below is records / 10 rounded down: 7 and 0 give N = 0 and 8 stages, 19 gives N = 1 and 9
// stages, 25 gives N = 2 and 10 stages. Only with N = 2 is something left for a second reading
// stage.
TEST_F(AppFlow, FewerThanTwentyRecordsAreReadByTheFirstStage)
{
    const struct {
        int records;
        int stages;     // N + 8
        int afterFirst; // records after stage 1
        bool open;      // the file still open after stage 1
    } cases[] = {{7, 8, 7, false}, {0, 8, 0, false}, {19, 9, 19, false}, {25, 10, 10, true}};
    for (const auto& c : cases) {
        AnimationFile(c.records, 0);
        ASSERT_TRUE(Launch(""));
        EXPECT_EQ(appStartupStageCount(), c.stages) << c.records;
        Menu::UIGameLoading* loading = PastTheLogo();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(StepUntilShown(loading));
        Step(); // stage 0
        Step(); // stage 1: with N 0 or 1 it reads every record
        EXPECT_EQ(gAnimationManager.Count(), c.afterFirst) << c.records;
        EXPECT_EQ(appStartupStream().HasBuffer(), c.open) << c.records;
        // While the file is still open the look-up by hash is not required to work yet, so the
        // count 0 makes this check pass trivially.
        EXPECT_TRUE(AllFound(c.open ? 0 : c.records)) << "sorted";
        // The limit grows with the number of stages, as each takes a step, and leaves 30 steps for
        // the fade-out.
        EXPECT_NE(StepUntil<Menu::UIMainMenu>(c.stages + 30), nullptr) << c.records;
        EXPECT_EQ(gAnimationManager.Count(), c.records);
        EXPECT_FALSE(appStartupStream().HasBuffer());
        // Launch runs again in the same process, so each case ends the game, destroys its window
        // and empties the global registry before the next file is written.
        GameDone();
        osWindowDestroy();
        gAnimationManager.Reset();
    }
}

// Without the file the start-up still goes through to the main menu, with no records and no open
// stream.
TEST_F(AppFlow, NoAnimationFileLoadsNothing)
{
    ASSERT_TRUE(Launch(""));
    EXPECT_EQ(appAnimationRecordCount(), 0);
    ASSERT_NE(StepUntil<Menu::UIMainMenu>(80), nullptr);
    EXPECT_EQ(gAnimationManager.Count(), 0);
    EXPECT_FALSE(appStartupStream().HasBuffer());
}

// A level given by the switch is taken when it is in range: 7 is used, while 51 falls back to 1,
// as does a missing switch.
TEST_F(AppFlow, AppStartMakesTheProfileAndTakesTheTestLevel)
{
    const struct {
        const char* switches;
        int level;
    } cases[] = {{"", 1}, {"Game_Test_Level=7\n", 7}, {"Game_Test_Level=51\n", 1}};
    for (const auto& c : cases) {
        // A fresh list for each case, so that the profile and its level come from this launch and
        // not from the case before.
        gPlayerList = cPlayerList();
        ASSERT_TRUE(Launch(c.switches));
        cProfile* profile = gPlayerList.GetProfile();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetCurrentLevel(), c.level) << c.switches;
        // Levels count from 1 and the entries from 0, so level 7 looks at entry 6. Starting on a
        // level must not change its entry.
        EXPECT_EQ(profile->lft.At(0).At(static_cast<unsigned>(c.level - 1)), 0) << "not marked";
        GameDone();
        osWindowDestroy();
    }
}

} // namespace
