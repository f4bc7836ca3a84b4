// Achievements: progress and completion order, stored copies, the counting table, loading
// the demo file and the exchange with the profile.
#include "profileTestKit.h"

#include "core/util/strHash.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A running list whose entries all have target and visibility as given.
void MakeList(int target, bool visible = true)
{
    // Released first so that the load starts a new list, with no progress and with the completion
    // counter at 0.
    gameReleaseAchievements();
    gameLoadAchievements();   // no file: 89 empty entries
    for (Game::cAchievementEntry& entry : gAchievements->entries) {
        entry.valueToAchieve = target;
        entry.visible = visible;
    }
}

// Achievement numbers with progress, in number order.
std::vector<int> Progressed()
{
    std::vector<int> numbers;
    // Any progress other than 0 counts, finished or not.
    for (int i = 0; i < Game::kAchievementCount; ++i)
        if (gAchievements->entries.At(i).progress)
            numbers.push_back(i);
    return numbers;
}

Game::cEvent MakeEvent(int type)
{
    return Game::cEvent(type);
}

int32_t NameId(const char* name)
{
    // Cast to the signed type that the events' id fields are filled with.
    return static_cast<int32_t>(strHashSafe(name));
}

} // namespace

using AchievementsTest = ProfileTest;

TEST_F(AchievementsTest, ProgressCompletesOnceInOrder)
{
    MakeList(3);
    // 2 of 3: progress is kept but nothing completes, so the answer is false.
    EXPECT_FALSE(gAchievements->AddProgress(5, 2));
    EXPECT_TRUE(gAchievements->AddProgress(5, 4)) << "reaching the target completes";
    // 2 + 4 = 6: progress is not cut down to the target of 3.
    EXPECT_EQ(gAchievements->entries.At(5).progress, 6);
    EXPECT_EQ(gAchievements->entries.At(5).order, 1);
    // A completed entry takes no more progress, so its 6 and its order stay as they are.
    EXPECT_FALSE(gAchievements->AddProgress(5, 1)) << "completed already";
    EXPECT_EQ(gAchievements->entries.At(5).progress, 6);
    EXPECT_EQ(gAchievements->completed, 1);
    EXPECT_TRUE(gAchievements->AddProgress(88, 3));
    // order is the completion counter after it was raised, so the second entry to finish gets 2
    // whatever its number.
    EXPECT_EQ(gAchievements->entries.At(88).order, 2);

    // Valid numbers run from 0 to 88; -1 and 89 are the nearest ones outside. They are refused and
    // leave the counter alone.
    for (int number : {-1, 89, 1000})
        EXPECT_FALSE(gAchievements->AddProgress(number, 5)) << number;
    EXPECT_EQ(gAchievements->completed, 2);

    // With a target of 0 any progress would already be enough, so such an entry has to be refused
    // before the comparison.
    MakeList(0);
    EXPECT_FALSE(gAchievements->AddProgress(3, 1)) << "target 0 never progresses";
    EXPECT_EQ(gAchievements->entries.At(3).progress, 0);
}

TEST_F(AchievementsTest, StoredCopiesCarryProgressAndTheShownText)
{
    // Invisible entries with target 2, so each text below shows which rule chose it.
    MakeList(2, false);
    gAchievements->hiddenText.Append(u"???");
    gAchievements->entries.At(4).text.Append(u"Four");
    gAchievements->entries.At(5).text.Append(u"Five");
    gAchievements->entries.At(5).visible = true;

    Game::cAchievementList stored;
    stored.At(2).progress = 1;
    // Orders 7 and 4 are stored, and LoadFrom sets the counter to the highest of them, 7, not to
    // the 2 entries that have one. The next completion then gets 8 and cannot share an order with
    // a stored one.
    stored.At(2).order = 7;
    stored.At(3).order = 4;
    gAchievements->LoadFrom(stored);
    EXPECT_EQ(gAchievements->completed, 7);
    EXPECT_EQ(gAchievements->entries.At(2).progress, 1);
    EXPECT_TRUE(gAchievements->AddProgress(4, 2));
    EXPECT_EQ(gAchievements->entries.At(4).order, 8);

    Game::cAchievementList copy;
    // 1 of 2: started but unfinished, and invisible, so the copy must carry the hidden text.
    gAchievements->AddProgress(6, 1);
    // CopyTo chooses the text by state: an entry that is completed or visible shows its own, any
    // other shows hiddenText. Progress, target and order are copied in either case.
    gAchievements->CopyTo(copy);
    EXPECT_EQ(std::u16string(copy.At(4).text.c_str()), u"Four") << "done: its own text";
    EXPECT_EQ(std::u16string(copy.At(5).text.c_str()), u"Five") << "visible";
    EXPECT_EQ(std::u16string(copy.At(6).text.c_str()), u"???") << "invisible, unfinished";
    EXPECT_EQ(copy.At(6).progress, 1);
    EXPECT_EQ(copy.At(6).index, 6);
    EXPECT_EQ(copy.At(6).valueToAchieve, 2);
    EXPECT_EQ(copy.At(4).order, 8);

    // Clears progress and order of the entries but not the completed counter.
    gAchievements->ResetProgress();
    EXPECT_TRUE(Progressed().empty());
    EXPECT_EQ(gAchievements->entries.At(4).order, 0);
    EXPECT_EQ(gAchievements->completed, 8) << "the counter stays";
}

TEST_F(AchievementsTest, EventsCountByTheTable)
{
    struct Case {
        const char* what;
        Game::cEvent event;
        // The achievements the event must feed, in ascending order as Progressed() returns them;
        // empty means the event counts nowhere.
        std::vector<int> numbers;
        int amount;
    };
    // Makes an event of the type and lets the case fill in just the fields its rule looks at.
    auto with = [](int type, auto fill) {
        Game::cEvent event = MakeEvent(type);
        fill(event);
        return event;
    };
    const std::vector<Case> cases = {
        {"building repaired", with(27, [](Game::cEvent& e) {
             // The type "building" decides here: the same subtype "roadcrack" without it, under
             // event 108, feeds 13 to 15 instead.
             e.typeId = NameId("building");
             e.subTypeId = NameId("roadcrack");
         }), {4, 5, 6}, 1},
        {"road crack", with(108, [](Game::cEvent& e) { e.subTypeId = NameId("roadcrack"); }),
         {13, 14, 15}, 1},
        {"well", with(31, [](Game::cEvent& e) { e.subTypeId = NameId("well"); }), {44}, 1},
        {"barricade", with(27, [](Game::cEvent& e) { e.subTypeId = NameId("barrikada3"); }),
         {55, 56, 57}, 1},
        {"cleared, no rule", with(27, [](Game::cEvent& e) { e.subTypeId = NameId("stone"); }),
         {}, 0},
        {"barn upgraded", with(30, [](Game::cEvent& e) { e.subTypeId = NameId("barn"); }),
         {1, 2, 3}, 1},
        {"mine upgraded", with(30, [](Game::cEvent& e) { e.subTypeId = NameId("mine"); }),
         {7, 8, 9}, 1},
        {"upgrade with param0", with(30, [](Game::cEvent& e) { e.param0 = 1; }), {}, 0},
        {"walked", with(74, [](Game::cEvent& e) { e.param0 = 250; }), {50}, 250},
        {"gold gathered", with(79, [](Game::cEvent& e) {
             // With param0 at 1 the resources count as gathered, and the amount of 6 is added
             // rather than 1.
             e.param0 = 1;
             e.resourceKind = 3;
             e.amount = 6;
         }), {22, 23, 24}, 6},
        {"resources not gathered", with(79, [](Game::cEvent& e) {
             // param0 is left unset, so the amount of 6 goes nowhere.
             e.resourceKind = 2;
             e.amount = 6;
         }), {}, 0},
        {"fish", with(83, [](Game::cEvent& e) {
             // Fish are told by the object's type, not by a resource kind.
             e.typeId = NameId("FishingPlace");
             e.amount = 2;
         }), {43}, 2},
        {"mine gave nothing", with(85, [](Game::cEvent& e) { e.amount = 5; }), {}, 0},
        {"mine gave ore", with(85, [](Game::cEvent& e) {
             // Kind and amount are both needed: the case before has an amount of 5 without a kind
             // and counts nothing.
             e.resourceKind = 2;
             e.amount = 5;
         }), {25, 26, 27}, 5},
        {"creature", MakeEvent(GameEvent::CreatureClicked2), {88}, 1},
        {"whale", MakeEvent(GameEvent::WhaleRepaired), {58, 59, 60}, 1},
        {"sea mermaid", MakeEvent(GameEvent::SeaMermaidFreed), {80}, 1},
        {"jailed mermaid", MakeEvent(GameEvent::JailedMermaidFreed), {80}, 1},
        {"super bonus", MakeEvent(GameEvent::SuperBonusTaken), {67, 68, 69}, 1},
        {"not counted", MakeEvent(GameEvent::TaskRowsLayout), {}, 0},
        {"past the table", MakeEvent(GameEvent::BigWolfStep), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case keeps earlier progress out. The target is far above the largest
        // amount, 250, so nothing completes while counting is checked.
        MakeList(1000000);
        gameTrackAchievements(c.event);
        // Compares the whole list, so an achievement fed by mistake fails the case as well as a
        // missing one.
        EXPECT_EQ(Progressed(), c.numbers);
        for (int number : c.numbers)
            EXPECT_EQ(gAchievements->entries.At(number).progress, c.amount);
    }
}

TEST_F(AchievementsTest, OneEventCompletesSeveralInTableOrder)
{
    MakeList(1);
    // Takes order 1 with an unrelated achievement, so the three below must continue from 2 and not
    // start at 1.
    gAchievements->AddProgress(10, 1);
    // One event feeds 74, 75 and 76; with a target of 1 each completes at once, and their orders
    // 2, 3, 4 show the sequence in which the table is walked.
    gameTrackAchievements(MakeEvent(GameEvent::AllTasksCompleted));
    EXPECT_EQ(gAchievements->entries.At(74).order, 2);
    EXPECT_EQ(gAchievements->entries.At(75).order, 3);
    EXPECT_EQ(gAchievements->entries.At(76).order, 4);

    gameReleaseAchievements();
    // No running list: nothing to count.
    gameTrackAchievements(MakeEvent(GameEvent::AllTasksCompleted));
}

TEST_F(AchievementsTest, DemoFileCompletesTheFirstAchievementAtLevelStart)
{
    // copy_file does not create folders, so the target folder has to exist first.
    std::filesystem::create_directories(work.Path() / "data" / "interface");
    // Both files are needed: the achievements file gives the entries, the translation file the
    // words shown for them.
    for (const char* file : {"interface/achievements.ini", "translation.ini"})
        std::filesystem::copy_file(std::filesystem::path(BRASK_SOURCE_DATA_DIR) / file,
                                   work.Path() / "data" / file);
    // Static, so that the lambda can reach it without a capture and it stays valid after the test.
    // It is cleared for the case that the test runs again in the same process.
    static std::u16string shown;
    shown.clear();
    Game::gameSetAchievementShowHook(
        [](const Game::cAchievementEntry& entry) { shown = entry.text.c_str(); });

    gameLoadAchievements();
    ASSERT_EQ(gAchievements->entries.Count(), Game::kAchievementCount);
    EXPECT_EQ(std::u16string(gAchievements->hiddenText.c_str()), u"Hidden achievement");

    // A single level start is enough for number 0, and completing it calls the hook with the
    // entry.
    gameTrackAchievements(MakeEvent(GameEvent::LevelTimerStarted));
    EXPECT_EQ(gAchievements->entries.At(0).order, 1);
    EXPECT_EQ(shown, u"First steps: start a level");
    gameTrackAchievements(MakeEvent(GameEvent::AllTasksCompleted));
    EXPECT_EQ(gAchievements->entries.At(74).order, 2);
}

// Every achievement the counting table feeds (0 to 88) has its entry in the demo: a text of its
// own and a target, so that the book shows no unnamed pad as reached.
TEST_F(AchievementsTest, TheDemoFileGivesEveryAchievementItsTextAndTarget)
{
    std::filesystem::create_directories(work.Path() / "data" / "interface");
    for (const char* file : {"interface/achievements.ini", "translation.ini"})
        std::filesystem::copy_file(std::filesystem::path(BRASK_SOURCE_DATA_DIR) / file,
                                   work.Path() / "data" / file);
    gameLoadAchievements();
    ASSERT_EQ(gAchievements->entries.Count(), Game::kAchievementCount);
    const std::u16string hidden = gAchievements->hiddenText.c_str();
    std::vector<std::u16string> texts;
    for (int i = 0; i < Game::kAchievementCount; ++i) {
        SCOPED_TRACE(i);
        const Game::cAchievementEntry& entry = gAchievements->entries.At(i);
        const std::u16string text = entry.text.c_str();
        EXPECT_GT(entry.valueToAchieve, 0);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.front(), u'#') << "a key without its text";
        EXPECT_NE(text, hidden);
        // Counted before this text is added, so it is compared with all earlier ones; over the
        // loop that covers every pair.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0) << "a text of its own";
        texts.push_back(text);
    }
    Game::cAchievementList book;
    gAchievements->CopyTo(book);
    int reached = 0;
    for (int i = 0; i < Game::kAchievementCount; ++i)
        reached += book.At(i).progress >= book.At(i).valueToAchieve;
    EXPECT_EQ(reached, 0) << "a new player has reached none";
}

TEST_F(AchievementsTest, ProgressTravelsWithTheProfile)
{
    MakeList(5);
    auto p = Loaded("Ann");
    // The mode picks the slot of the profile's achievements and the stored section, here
    // "Ann_Multiclick".
    p->mode = 1;
    // 5 of 5 completes number 12 with order 1; number 13 stays at 2 of 5, so a finished and an
    // unfinished entry are both stored.
    gAchievements->AddProgress(12, 5);
    gAchievements->AddProgress(13, 2);
    p->SaveProfile(2);
    EXPECT_EQ(p->achievements.At(1).At(12).order, 1) << "copied into the mode before saving";
    // The key ending in _v holds the progress, the one ending in _n the order of completion.
    EXPECT_EQ(Saved("Ann_Multiclick", "Ann_Multiclick_achiv13_v"), "2");
    EXPECT_EQ(Saved("Ann_Multiclick", "Ann_Multiclick_achiv12_n"), "1");

    // Empties the running list, so the progress found after ProfileLoad can only come from the
    // stored profile.
    gAchievements->ResetProgress();
    p->ProfileLoad(2);
    EXPECT_EQ(gAchievements->entries.At(13).progress, 2) << "back after the load";
    EXPECT_EQ(gAchievements->completed, 1);

    // The running list still holds mode 1's progress here, so loading mode 3 has to replace it and
    // not add to it.
    p->mode = 3;
    p->ProfileLoad(2);
    EXPECT_TRUE(Progressed().empty()) << "mode 3: an empty list";
}
