// The high-score table: entering a total, the stored table and its defaults, the rows coming in
// at their places, the keys that end it.
#include "dialogTestKit.h"

#include "core/ui/UIColorText.h"
#include "engine/config/settings.h"
#include "engine/ui/uiKeys.h"
#include "game/menu/UIScores.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Menu::UIScores;

// The two row templates are named the other way round from the place keys: the PlayerScores text
// shows the player's name at playerStrX and playerStrY, and PlayerStr shows the value at
// playerScoresX and playerScoresY. Each further row lies deltaY lower.
constexpr const char* kScoresTestLayout =
    "[Main]\nx=262\ny=144\nxs=500\nys=480\ndeltaY=36\nplayerStrX=70\nplayerStrY=86\n"
    "playerScoresX=290\nplayerScoresY=88\n"
    "[PlayerScores]\ntype=colorText\nxs=200\nys=30\n"
    "[PlayerStr]\ntype=colorText\nxs=140\nys=30\n"
    "[Scores]\ntype=text\nx=0\ny=20\nxs=500\nys=40\nname=Best\n"
    "[ScoresOk]\ntype=sprite\nstage=1\nx=130\ny=408\nxs=240\nys=48\n";

// Defaults "A".."H" with 800, 700 ... 100.
std::string scoresDefaults()
{
    std::string text;
    // For example, i = 2 writes section Score2 with name C and value 600.
    for (int i = 0; i < 8; ++i)
        text += "[Score" + std::to_string(i) + "]\nname=" + std::string(1, char('A' + i)) +
                "\nvalue=" + std::to_string(800 - 100 * i) + "\n";
    return text;
}

// Gives each test a layout, a default table and a user folder of its own inside the work folder,
// so a table stored by one test is not what another opens. The owner holds the open dialog and
// records the commands that reach it.
class HighScores : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        work.Write("data/menu/menu_scores.ini", kScoresTestLayout);
        work.Write("data/menu/default_scores.ini", scoresDefaults());
        // The folder is set before the profile is initialised, so the stored table ends up as
        // user/scores.ini under the work folder, where the tests read it.
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
    }
    void TearDown() override
    {
        // The owner is a member and outlives TearDown, so its dialog is dropped here, while what
        // the base fixture set up still stands.
        owner.dialog.Drop();
        DialogTest::TearDown();
    }
    // An empty name with a score of 0 opens the table without entering anything.
    UIScores* Open(const char16_t* name, int score)
    {
        UIScores* scores = UIScores::Create(name, score);
        owner.dialog.Open(scores);
        return scores;
    }
    static std::vector<std::u16string> Names(const UIScores& scores)
    {
        std::vector<std::u16string> names;
        for (const Menu::sScoreRow& row : scores.rows)
            names.emplace_back(row.name.c_str());
        return names;
    }
    // The scores file as the next opening reads it.
    void ReadAgain()
    {
        // Dropping the dialog only retires its window, so the retired windows are deleted next.
        // The loaded ini files are freed last, so that the next opening reads the file and not the
        // copy in memory.
        owner.dialog.Drop();
        uiDeleteRetiredWindows();
        iniFreeAll();
    }

    MenuOwner owner;
};

// The rows' places at the integer's ends are held in the window range where the layout is read:
// the rows below one another (a place plus the row times the step) stay inside the integer.
TEST_F(HighScores, RowPlacesAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    // With the limit of 32767 the last row lies at most at 32767 + 7 * 32767 = 262136, while an
    // unlimited 2147483647 would overflow at the second row.
    const struct {
        const char* value;
        int32_t read;
    } rows[] = {{"2147483647", 32767}, {"-2147483648", -32768}, {"36", 36}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string places = "deltaY=36\nplayerStrX=70\nplayerStrY=86\n"
                                   "playerScoresX=290\nplayerScoresY=88\n";
        std::string layout = kScoresTestLayout;
        // Checked first because replace throws when it is given npos as its position.
        ASSERT_NE(layout.find(places), std::string::npos);
        layout.replace(layout.find(places), places.size(),
                       std::string("deltaY=") + row.value + "\nplayerStrX=" + row.value +
                           "\nplayerStrY=" + row.value + "\nplayerScoresX=" + row.value +
                           "\nplayerScoresY=" + row.value + "\n");
        work.Write("data/menu/menu_scores.ini", layout);
        // Without this the second and third cases would get the layout already loaded for the case
        // before.
        iniFreeAll();
        UIScores* scores = Open(u"Ann", 450);
        EXPECT_EQ(scores->deltaY, row.read);
        EXPECT_EQ(scores->playerStrX, row.read);
        EXPECT_EQ(scores->playerStrY, row.read);
        owner.dialog.Drop();
    }
}

TEST_F(HighScores, TotalsEnterByValue)
{
    using Table = std::vector<std::u16string>;
    // The table keeps eight rows, so an entry pushes the last one out. A total of 500 equals D's,
    // goes in at index 3 and H drops off, while 99 is below H's 100 and changes nothing. A zero
    // total or an empty name is not entered, and a long name is cut to nine characters.
    struct Case {
        const char16_t* name;
        int score;
        Table after;
    } cases[] = {
        {u"Zed", 100, {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"Zed"}}, // equal to the lowest
        {u"Zed", 500, {u"A", u"B", u"C", u"Zed", u"D", u"E", u"F", u"G"}}, // above the older equal
        {u"Zed", 99, {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"}},
        {u"Zed", 0, {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"}},
        {u"", 900, {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"}},
        {u"Abcdefghijkl", 900, {u"Abcdefghi", u"A", u"B", u"C", u"D", u"E", u"F", u"G"}},
    };
    for (const Case& c : cases) {
        // A table made without Create needs no layout, and a new one for each case keeps earlier
        // entries out.
        UIScores scores;
        scores.LoadDefaults();
        scores.Insert(c.name, c.score);
        EXPECT_EQ(Names(scores), c.after) << c.score;
        ASSERT_EQ(scores.rows.size(), 8u);
    }
}

TEST_F(HighScores, AFileWithoutRowsGivesTheDefaultsAndWritesThem)
{
    UIScores* scores = Open(u"", 0);
    EXPECT_EQ(Names(*scores).front(), u"A");
    const std::string stored = work.Read("user/scores.ini");
    for (const char* part : {"[Score0]", "[Score7]", "name=H", "value=100"})
        EXPECT_NE(stored.find(part), std::string::npos) << part << "\n" << stored;
}

TEST_F(HighScores, StoredEmptyRowsAreEmptySlotsAndEnteredScoresStay)
{
    // Rows 0 and 2 are stored and row 1 is left out, which makes a gap between two scores.
    scoresSetText("Score0", "name", u"Ann", false);
    scoresSetInt("Score0", "value", 300, false);
    scoresSetText("Score2", "name", u"Bo", false);
    scoresSetInt("Score2", "value", 100, true);
    ReadAgain();

    // The 200 goes in below Ann's 300 and ahead of the gap. The gap is not filled but moves down
    // with the rest, from index 1 to 2, and Bo moves from 2 to 3.
    Open(u"Cy", 200);
    ReadAgain();
    UIScores again;
    again.LoadTable();
    const std::vector<std::u16string> expected = {u"Ann", u"Cy", u"", u"Bo", u"", u"", u"", u""};
    EXPECT_EQ(Names(again), expected) << "no fall-back to the defaults";
    EXPECT_EQ(again.rows[1].value, 200);
    EXPECT_EQ(again.rows[3].value, 100);
}

TEST_F(HighScores, RowsComeInOneAfterAnotherAtTheirPlaces)
{
    UIScores* scores = Open(u"", 0);
    EXPECT_STREQ(scores->GetName(), "MenuScores");
    int row = 0;
    // A row is two neighbouring children, the name and then its value. The loop acts on the name,
    // reads the value at i + 1 and passes over it on the next turn; it ends at the first null
    // child.
    for (int i = 0; UIWnd* child = scores->ChildAt(i); ++i) {
        const bool name = strcmp(child->GetName(), "PlayerScores") == 0;
        if (!name)
            continue;
        SCOPED_TRACE(row);
        auto* text = dynamic_cast<Core::UIColorText*>(child);
        auto* value = dynamic_cast<Core::UIColorText*>(scores->ChildAt(i + 1));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value->GetName(), "PlayerStr");
        // The window's x, the place from the layout and the 171 pixel side shift add up to 503 for
        // the names; y has no such shift.
        EXPECT_EQ(text->m_x, 262 + 70 + 171);
        EXPECT_EQ(text->m_y, 144 + 86 + 36 * row);
        EXPECT_EQ(value->m_x, 262 + 290 + 171);
        EXPECT_EQ(value->m_y, 144 + 88 + 36 * row);
        EXPECT_EQ(std::u16string(text->GetText()), std::u16string(1, char16_t(u'A' + row)));
        char shown[8] = {};
        value->GetTextUtf8(shown, sizeof(shown));
        EXPECT_EQ(std::string(shown), std::to_string(800 - 100 * row));
        EXPECT_EQ(value->GetColor(), 0xFF96FF96u) << "(150, 255, 150)";
        // Each row waits 50 ms longer than the one above, from 800 for the first to 1150 for the
        // last. No update has run since the opening, so all of them are still waiting.
        EXPECT_EQ(text->m_beforeAppearPeriod, 800 + 50 * row);
        EXPECT_EQ(value->m_beforeAppearPeriod, 800 + 50 * row);
        EXPECT_EQ(text->m_phase, Core::COLORTEXT_WAITING);
        ++row;
    }
    // Guards against a loop that finds no rows and so checks nothing.
    EXPECT_EQ(row, 8);
}

TEST_F(HighScores, EnterAndEscPressScoresOkWhichReachesTheOwnerAtOnce)
{
    for (const int key : {int(UI_KEY_ENTER), 27}) {
        owner.commands.clear();
        UIScores* scores = Open(u"", 0);
        // No update runs between the press and the check, so the command has to arrive within
        // OnPress itself.
        EXPECT_EQ(scores->OnPress(key, 0), 1);
        ASSERT_EQ(owner.commands.size(), 1u) << key;
        EXPECT_EQ(owner.commands[0], "ScoresOk");
    }
}

} // namespace
