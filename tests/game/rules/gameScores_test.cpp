// Game modes, level titles, the score table, the level score and collection item stars, with
// the demo data's scores.ini and translation.ini.
#include "game/rules/gameModes.h"
#include "game/rules/gameScores.h"
#include "rulesTestKit.h"

#include <filesystem>

namespace {

// Fixture that copies the two demo files into the data folder under the test's own work folder, so
// the loaders read the demo's real values while the source files stay untouched.
class GameScoresTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        std::filesystem::create_directories(work.Path() / "data");
        for (const char* file : {"scores.ini", "translation.ini"})
            std::filesystem::copy_file(std::filesystem::path(BRASK_DATA_DIR) / file,
                                       work.Path() / "data" / file);
    }
};

TEST_F(GameScoresTest, ScoreTableFromTheDemoFile)
{
    // Has to run before gameLoadScores: the table is shared, and the same entry must be 50 after
    // loading.
    EXPECT_EQ(gameScoreTable()[ScoreKey::building_repaired], 0) << "zero before loading";
    gameLoadScores();
    const int32_t* scores = gameScoreTable();
    struct Case {
        int index;
        const char* key;
        int32_t value;
    };
    // Each row ties an index to both its key name and its loaded value, so a key inserted or moved
    // in the middle of the table shows up here.
    const Case cases[] = {
        {0, "collected_resource", 10},  {2, "building_repaired", 50},
        {22, "resource_at_the_end", 1}, {26, "one_second_bonus", 2},
        {97, "catch_wolf", 150},
        {23, "three_stars_bonus", 500}, {1, "removed_resource_obstacles", 20},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(gameScoreKeyName(c.index), c.key);
        EXPECT_EQ(scores[c.index], c.value) << c.key;
    }
    EXPECT_EQ(ScoreKey::catch_wolf, 97);
    // Valid indexes run from 0 to 97; on either side the name is null, not an empty string.
    EXPECT_EQ(gameScoreKeyName(98), nullptr);
    EXPECT_EQ(gameScoreKeyName(-1), nullptr);
}

// The event depends on the score after adding, not on a threshold being crossed: 3000 + 10 posts
// 121 again, and 20000 + 0 still posts 123. Only the highest threshold reached is posted. 999990 +
// 50 would be 1000040 and is cut to 999999.
TEST_F(GameScoresTest, AddScoreCapsAndPostsTheThresholdEvents)
{
    // The empty name leaves just the event number in the journal.
    JournalObserver listener(&journal, "");
    for (int type : {GameEvent::Score3000, GameEvent::Score5000, GameEvent::Score10000})
        registry.Subscribe(type, &listener);
    struct Case {
        int32_t before;
        int32_t points;
        int32_t after;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {999990, 50, 999999, {"123"}},
        {2999, 1, 3000, {"121"}},
        {3000, 10, 3010, {"121"}},
        {4999, 1, 5000, {"122"}},
        {9999, 1, 10000, {"123"}},
        {20000, 0, 20000, {"123"}},
        {100, 5, 105, {}},
        {2999, 0, 2999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        journal.clear();
        Game::cScoreRecord record;
        record.levelScore = c.before;
        gameAddScore(&record, c.points);
        EXPECT_EQ(record.levelScore, c.after);
        EXPECT_EQ(journal, c.posted);
    }
    gEventRegistry = nullptr;
    journal.clear();
    Game::cScoreRecord record;
    record.levelScore = 9000;
    gameAddScore(&record, 2000);
    EXPECT_EQ(record.levelScore, 11000) << "the score counts without a level registry";
    EXPECT_TRUE(journal.empty());
    // A null record must be accepted.
    gameAddScore(nullptr, 5);
}

// Names match whatever their case, but not with extra characters: "Normal " with its trailing
// space gives 3, as do an empty and a null name. Mode 3 has no name of its own and returns an
// empty string.
TEST_F(GameScoresTest, ModesAndTheirTexts)
{
    struct Case {
        const char* name;
        int mode;
    };
    const Case cases[] = {{"multiclick", 1}, {"NoTime", 2}, {"Hard", 3}, {"NORMAL", 0},
                          {"Normal ", 3},    {"", 3},       {nullptr, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(gameModeFromName(c.name), c.mode) << (c.name ? c.name : "(null)");
    EXPECT_STREQ(gameModeName(GameMode::Multiclick), "Multiclick");
    EXPECT_STREQ(gameModeName(GameMode::NoTime), "NoTime");
    EXPECT_STREQ(gameModeName(3), "");
    EXPECT_EQ(std::u16string(gameModeText(GameMode::Normal)), u"Normal");
    EXPECT_EQ(std::u16string(gameModeText(GameMode::NoTime)), u"No time limit");
    EXPECT_EQ(std::u16string(gameModeText(7)), u"");
}

// Levels above 45 are bonus levels, numbered from 1 by taking 45 off: 46 gives 1 and 50 gives 5.
TEST_F(GameScoresTest, LevelTitles)
{
    struct Case {
        int level;
        const char16_t* title;
    };
    const Case cases[] = {
        {45, u"Level 45"}, {46, u"Bonus level 1"}, {1, u"Level 1"}, {50, u"Bonus level 5"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(gameLevelTitle(c.level)), c.title) << c.level;
    // The second call overwrites the text behind the first pointer, so a caller that needs two
    // titles at once has to copy the first.
    const char16_t* first = gameLevelTitle(3);
    gameLevelTitle(47);
    EXPECT_EQ(std::u16string(first), u"Bonus level 2") << "one static buffer";
}

TEST_F(GameScoresTest, CollectionItemStars)
{
    // Indexed by item. Only items 1 to 8 have stars; 0, 9 and negative numbers give 0.
    const int stars[] = {0, 50, 15, 30, 90, 110, 70, 120, 140, 0};
    for (int item = 0; item <= 9; ++item)
        EXPECT_EQ(gameCollectionItemStars(item), stars[item]) << item;
    EXPECT_EQ(gameCollectionItemStars(-1), 0);
}

} // namespace
