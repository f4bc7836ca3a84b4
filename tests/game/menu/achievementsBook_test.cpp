// The achievements book: the count and bar, the order of the pads, their places in the two
// columns and the content height, the scroll bar and the list following each other, the wheel
// over the demo's list, closing; the demo's texts on their pads, clear of the medal.
#include "dialogTestKit.h"

#include "core/ui/UIScrollWnd.h"
#include "core/util/gameScreen.h"
#include "engine/base/strConvert.h"
#include "engine/ui/UIProgress2.h"
#include "game/menu/UIBook.h"
#include "game/model/cAchievements.h"
#include "game/model/cPlayerList.h"
#include "engine/config/settings.h"
#include "engine/ui/uiApi.h"
#include "support/rdCapturedFrame.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Menu::UIBook;

// Must agree with xs and ys of [AchPad] and [AchPadGray] in the layout below.
constexpr int kBookPadW = 340, kBookPadH = 52;
// The scroll frame's corner on the screen: [Main] plus [ScrollFrame], with 171 more across. That
// gives 333 and 188.
constexpr int kBookFrameX = 112 + 50 + 171, kBookFrameY = 84 + 104;

// The frame is 680 wide, just two pads of 340, and 424 high, which holds 8 full rows of 52 (416).
// The 89 pads need 45 rows, so the list has to scroll.
const std::string kBookLayoutHead =
    "[Main]\nx=112\ny=84\nxs=800\nys=600\n"
    "[AchClose]\ntype=sprite\nstage=1\nx=280\ny=540\nxs=240\nys=48\n"
    "[Count]\ntype=text\nx=60\ny=62\nxs=110\nys=28\n"
    "[ProgressBar]\ntype=progress\nx=180\ny=62\nxs=400\nys=28\n"
    "[ScrollFrame]\ntype=scrollWnd\nisHorisontal=0\nx=50\ny=104\nxs=680\nys=424\n"
    "[AchPad]\ntype=sprite\nx=0\ny=0\nxs=340\nys=52\n"
    "[AchPadGray]\ntype=sprite\nx=0\ny=0\nxs=340\nys=52\n"
    "[ScrollBar]\ntype=newAnimScroll\nstage=1\nvertical=1\nbeforeAppearPeriod=100\nx=746\ny="
    "104\nxs=24\nys=424\n";
// Kept apart from the head so that one test can write a layout without it. The text leaves 14 free
// on both sides of the pad (14 + 312 + 14 = 340) and 4 above and below.
const std::string kBookPadText = "[AchText]\ntype=text\nx=14\ny=4\nxs=312\nys=44\n";

class AchievementsBook : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        work.Write("data/menu/achievements.ini", kBookLayoutHead + kBookPadText);
        // The user folder is set before profileInit, so the profile is started with a folder
        // inside the test's own work folder.
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
        for (int i = 0; i < Game::kAchievementCount; ++i) {
            Game::cAchievementEntry entry;
            // The units digit comes first: entry 7 reads "A70" and entry 40 reads "A04". Each text
            // is different, and sorting by text would not give the index order, so the order
            // checks can tell the two apart.
            entry.text.Append((u"A" + std::u16string(1, char16_t(u'0' + i % 10)) +
                               std::u16string(1, char16_t(u'0' + i / 10)))
                                  .c_str());
            // A goal of 1 lets a single AddProgress(i, 1) complete an entry.
            entry.valueToAchieve = 1;
            entry.visible = true;
            achievements.entries.PushBack(entry);
        }
        gAchievements = &achievements;
    }
    void TearDown() override
    {
        // The book is dropped first, while gAchievements still points at the entries it was built
        // from.
        owner.dialog.Drop();
        gAchievements = nullptr;
        gPlayerList = cPlayerList();
        DialogTest::TearDown();
    }
    UIBook* Open()
    {
        UIBook* book = UIBook::Create();
        owner.dialog.Open(book);
        return book;
    }
    // Achievement i's text: "A" and its two digits, units first.
    static std::u16string Label(int i)
    {
        // Must build the same text as SetUp does.
        return u"A" + std::u16string(1, char16_t(u'0' + i % 10)) +
               std::u16string(1, char16_t(u'0' + i / 10));
    }
    // m is the place in the list, not the achievement's index; the two differ once something is
    // completed.
    static UIWnd* Pad(UIBook* book, int m) { return book->scrollFrame->ChildAt(m); }
    // Reads the pad's first child, which is its text window, and gives "(none)" when the pad has
    // no child.
    static std::u16string PadText(UIBook* book, int m)
    {
        UIWnd* text = Pad(book, m)->ChildAt(0);
        return text ? std::u16string(text->GetText()) : u"(none)";
    }

    Game::cAchievements achievements;
    MenuOwner owner;
};

TEST_F(AchievementsBook, NothingCompletedShowsAnEmptyBarAndGrayPadsInIndexOrder)
{
    UIBook* book = Open();
    EXPECT_STREQ(book->GetName(), "Book");
    EXPECT_EQ(std::u16string(book->FindChild("Count")->GetText()), u"0/89");
    EXPECT_FLOAT_EQ(book->FindChild("ProgressBar")->GetValue(), 0.0f);
    ASSERT_NE(book->scrollFrame, nullptr);
    ASSERT_EQ(book->scrollFrame->GetChildCount(), Game::kAchievementCount);
    for (int m = 0; m < Game::kAchievementCount; ++m) {
        EXPECT_STREQ(Pad(book, m)->GetName(), "AchPadGray") << m;
        EXPECT_EQ(PadText(book, m), Label(m));
    }
}

// Completes 40 and then 7. The book must show 7 first, then 40, and then the gray ones.
TEST_F(AchievementsBook, CompletedOnesComeFirstTheLatestOnTop)
{
    achievements.AddProgress(40, 1); // order 1
    achievements.AddProgress(7, 1);  // order 2
    UIBook* book = Open();
    EXPECT_EQ(std::u16string(book->FindChild("Count")->GetText()), u"2/89");
    EXPECT_FLOAT_EQ(book->FindChild("ProgressBar")->GetValue(), 2.0f / 89.0f);
    EXPECT_EQ(PadText(book, 0), Label(7));
    EXPECT_EQ(PadText(book, 1), Label(40));
    EXPECT_STREQ(Pad(book, 0)->GetName(), "AchPad");
    EXPECT_STREQ(Pad(book, 1)->GetName(), "AchPad");
    // The gray pads keep their index order with 7 left out, so place 9 holds achievement 8.
    // Achievement 40 lies beyond the nine places checked.
    const int rest[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(PadText(book, 2 + k), Label(rest[k])) << k;
        EXPECT_STREQ(Pad(book, 2 + k)->GetName(), "AchPadGray");
    }
}

TEST_F(AchievementsBook, PadsStandTwoToARow)
{
    UIBook* book = Open();
    // Both columns of the first two rows, and the last pad. Pad 88 stands alone on the left of row
    // 44, at y = 188 + 44 * 52 = 2476.
    for (const int m : {0, 1, 2, 3, 88}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(Pad(book, m)->m_x, kBookFrameX + (m % 2) * kBookPadW);
        EXPECT_EQ(Pad(book, m)->m_y, kBookFrameY + (m / 2) * kBookPadH);
        EXPECT_EQ(Pad(book, m)->ChildAt(0)->m_x, Pad(book, m)->m_x + 14) << "the text goes along";
        EXPECT_EQ(Pad(book, m)->ChildAt(0)->m_y, Pad(book, m)->m_y + 4);
    }
    // 89 pads fill 44 rows and half of another, and the half row counts in full: 45 * 52 = 2340
    // below the content's top.
    EXPECT_EQ(book->scrollFrame->m_contentH, Menu::kBookContentTop + 45 * kBookPadH);
    EXPECT_EQ(book->scrollFrame->m_contentW, 680);
}

// Without [AchText] a pad is still made, but it is not moved to its place and adds nothing to the
// content height. Pad 3 would otherwise stand at 333 + 340, 188 + 52.
TEST_F(AchievementsBook, APadWithoutItsTextStaysPut)
{
    // Replaces the layout SetUp wrote, so it has to come before Open.
    work.Write("data/menu/achievements.ini", kBookLayoutHead);
    UIBook* book = Open();
    ASSERT_EQ(book->scrollFrame->GetChildCount(), Game::kAchievementCount);
    EXPECT_EQ(Pad(book, 3)->m_x, kBookFrameX);
    EXPECT_EQ(Pad(book, 3)->m_y, kBookFrameY);
    EXPECT_EQ(book->scrollFrame->m_contentH, Menu::kBookContentTop);
}

TEST_F(AchievementsBook, TheBarAndTheListFollowEachOther)
{
    UIBook* book = Open();
    for (int t = 0; t < 500; t += kMenuStep)
        book->Update(kMenuStep);
    ASSERT_NE(book->scrollBar, nullptr);
    // The value is 1 at the top of the list and falls as the list scrolls down.
    EXPECT_FLOAT_EQ(book->scrollBar->GetValue(), 1.0f);

    // Dragging the bar scrolls the list.
    book->scrollBar->SetValue(0.5f);
    // The test sends the drag notice itself, and the book answers it by scrolling the list to the
    // bar's value.
    book->OnNotify(book->scrollBar, UI_NOTIFY_DRAG);
    EXPECT_NEAR(book->scrollFrame->GetValue(), 0.5f, 0.01f);
    EXPECT_LT(Pad(book, 0)->m_y, kBookFrameY) << "the pads moved up";

    // Scrolling the list moves the bar.
    book->scrollFrame->ScrollBy(0, 300);
    // A positive ScrollBy goes back towards the top, so the shared value rises above the 0.5 set
    // by the drag.
    EXPECT_NEAR(book->scrollBar->GetValue(), book->scrollFrame->GetValue(), 0.001f);
    EXPECT_GT(book->scrollBar->GetValue(), 0.5f);
}

// The demo's book, as the main menu passes the mouse on to it: the pointer over the list, then
// the wheel turned towards the player, a notch at a time.
TEST_F(AchievementsBook, TheWheelOverTheDemoListScrollsItAndTheBarFollows)
{
    // SetUp's layout is taken away before the demo's menu is linked, so that the book is built
    // from the demo's own.
    std::filesystem::remove(work.Path() / "data/menu/achievements.ini");
    LinkDemoMenu();
    UIBook* book = Open();
    ASSERT_NE(book->scrollFrame, nullptr);
    ASSERT_NE(book->scrollBar, nullptr);
    for (int t = 0; t < 1000; t += kMenuStep)
        owner.dialog.Update(kMenuStep);
    // Guards the rest of the test: with content no taller than the frame, the wheel would have
    // nothing to move.
    ASSERT_GT(book->scrollFrame->m_contentH, book->scrollFrame->m_ys) << "a list to scroll";
    const int top = Pad(book, 0)->m_y;

    // The middle of the list in screen coordinates, since a window's m_x and m_y already include
    // its parents' places.
    const int point = uiMakePoint(book->scrollFrame->m_x + book->scrollFrame->m_xs / 2,
                                  book->scrollFrame->m_y + book->scrollFrame->m_ys / 2);
    owner.dialog.OnMouseMove(0, point);
    for (int notch = 0; notch < 15; ++notch)
        owner.dialog.OnWheel(-1.0f, -120, point);
    EXPECT_LT(Pad(book, 0)->m_y, top) << "the pads moved up";
    EXPECT_LT(book->scrollFrame->GetValue(), 1.0f);
    EXPECT_NEAR(book->scrollBar->GetValue(), book->scrollFrame->GetValue(), 0.001f);

    // And back up to the top.
    for (int notch = 0; notch < 15; ++notch)
        owner.dialog.OnWheel(1.0f, 120, point);
    // As many notches up as down must bring the first pad back to the very same pixel.
    EXPECT_EQ(Pad(book, 0)->m_y, top);
    EXPECT_FLOAT_EQ(book->scrollBar->GetValue(), 1.0f);
}

TEST_F(AchievementsBook, AchCloseReachesTheOwnerAtOnce)
{
    UIBook* book = Open();
    // The owner drops the book while this call runs, so the test does not touch the book pointer
    // after it.
    book->OnCommand(book->FindChild("AchClose"));
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], "AchClose");
    EXPECT_FALSE(owner.dialog.IsOpen()) << "the owner dropped the book at once";
}

// ---- The demo's book as drawn --------------------------------------------------------------

// The demo's book with the demo's achievements, each pad and its text drawn alone, the pad
// moved near the frame's corner.
class AchievementsBookDemo : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        UseDemoMenu({"fonts", "interface", "translation.ini"});
        gPlayerList = cPlayerList();
        // A global switch that outlives the test, so TearDown turns it off again and clears the
        // captured draws.
        rdCaptureTexels() = true;
    }
    void TearDown() override
    {
        rdCaptureTexels() = false;
        rdCapturedDraws().clear();
        owner.dialog.Drop();
        // Released only after the dialog has dropped the book that shows them.
        gameReleaseAchievements();
        gPlayerList = cPlayerList();
        DialogTest::TearDown();
    }
    // The window drawn alone, as a frame of that size.
    static cCapturedFrame Drawn(UIWnd* window, int width, int height)
    {
        // Emptied before and after, so the frame holds this window's draws alone. If the scene
        // cannot begin, the frame is made from no draws at all.
        rdCapturedDraws().clear();
        if (grBeginScene()) {
            window->Draw();
            grEndScene();
        }
        cCapturedFrame frame(width, height);
        frame.Draw(rdCapturedDraws());
        rdCapturedDraws().clear();
        return frame;
    }
    // Straight-line distance in red, green and blue; alpha is left out. A difference of 0.2 in
    // each channel gives about 0.346, just under kMedalApart.
    static float Distance(const sFramePixel& p, const sFramePixel& q)
    {
        return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) +
                         (p.b - q.b) * (p.b - q.b));
    }

    MenuOwner owner;
};

// Every entry of the demo's book, earned and not, at both game widths: the text's letters lie on
// their pad, and on an earned pad clear of its medal (what stands out of the pad's colour in
// the pad's picture: not its rim). "Lucky spot: take 20 resources from bonus places" ran under
// the medal.
TEST_F(AchievementsBookDemo, EveryTextStaysOnItsPadClearOfTheMedal)
{
    // The alpha from which a pixel counts as drawn, for letters and pads alike.
    constexpr float kOpaque = 0.5f;
    constexpr float kMedalApart = 0.35f; // colour distance from the pad's middle
    constexpr int kMargin = 40;
    for (const int width : {1024, 1366}) {
        // The last argument is half the extra width: 0 at 1024 and 171 at 1366.
        gameSetScreenValues(width, 768, (width - 1024) / 2);
        for (const bool earned : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (earned ? " wide, earned" : " wide, not earned"));
            // Loaded again in each pass, since the earned pass adds progress to these entries.
            gameLoadAchievements();
            // Each entry gets its whole goal at once, before the book is created, so every pad is
            // built as an earned one.
            if (earned)
                for (int i = 0; i < Game::kAchievementCount; ++i)
                    gAchievements->AddProgress(i, gAchievements->entries.At(i).valueToAchieve);
            UIBook* book = UIBook::Create();
            owner.dialog.Open(book);
            ASSERT_NE(book->scrollFrame, nullptr);
            ASSERT_EQ(book->scrollFrame->GetChildCount(), Game::kAchievementCount);
            int medals = 0;
            // Keyed by window name, which holds as long as pads of one name share the same picture
            // and size.
            std::map<std::string, cCapturedFrame> pads; // each kind of pad, drawn once
            for (int m = 0; m < Game::kAchievementCount; ++m) {
                UIWnd* pad = book->scrollFrame->ChildAt(m);
                UIWnd* text = pad->ChildAt(0);
                ASSERT_NE(text, nullptr);
                // The pad kMargin in from the frame's corner: letters that run off it show.
                const int width = pad->m_xs + 2 * kMargin, height = pad->m_ys + 2 * kMargin;
                const int x = pad->m_x, y = pad->m_y;
                // Puts the pad's corner at (kMargin, kMargin), and its text goes along with it.
                // The same distance is taken back after drawing, so the list is left as it was.
                pad->MoveBy(kMargin - x, kMargin - y);
                if (!pads.count(pad->GetName())) {
                    // With the text showing, its letters would count as part of the pad and could
                    // pass for a medal. It is shown again before it is drawn alone.
                    text->SetHidden(true);
                    pads.emplace(pad->GetName(), Drawn(pad, width, height));
                    text->SetHidden(false);
                }
                const cCapturedFrame& padDrawn = pads.at(pad->GetName());
                const cCapturedFrame letters = Drawn(text, width, height);
                pad->MoveBy(x - kMargin, y - kMargin);
                // Stands for the pad's plain colour, so the medal must not cover the pad's middle.
                const sFramePixel middle = padDrawn.At(width / 2, height / 2);
                // For pads not earned the answer is no whatever the colours, so those passes test
                // only that letters stay on the pad.
                const auto isMedal = [&](const sFramePixel& p) {
                    return earned && p.a >= kOpaque && Distance(p, middle) > kMedalApart;
                };
                // One row through the middle is enough to show that a medal was found at all;
                // without that, finding no letters under it would prove nothing.
                for (int px = 0; px < width; ++px)
                    medals += isMedal(padDrawn.At(px, height / 2)) ? 1 : 0;
                char utf8[256];
                strWideToUtf8Buf(text->GetText(), utf8, sizeof(utf8));
                const std::string what = "\"" + std::string(utf8) + "\"";
                int outside = 0, underMedal = 0, drawn = 0;
                for (int py = 0; py < height; ++py)
                    for (int px = 0; px < letters.Width(); ++px) {
                        // Skips empty pixels and the faint edges of letters.
                        if (letters.At(px, py).a < kOpaque)
                            continue;
                        // Both pictures were drawn with the pad at the same offset, so equal
                        // coordinates are the same spot.
                        const sFramePixel& under = padDrawn.At(px, py);
                        ++drawn;
                        outside += under.a < kOpaque ? 1 : 0;
                        underMedal += isMedal(under) ? 1 : 0;
                    }
                // A text that drew nothing would pass the two checks below, so it is caught here.
                EXPECT_GT(drawn, 0) << what << " is not drawn";
                EXPECT_EQ(outside, 0) << what << ": letter pixels off its pad";
                EXPECT_EQ(underMedal, 0) << what << ": letter pixels over the medal";
            }
            EXPECT_EQ(medals > 0, earned) << "the medal of an earned pad is found";
            // The old book is dropped and its retired windows are deleted before the next pass
            // changes the screen size and opens another.
            owner.dialog.Drop();
            uiDeleteRetiredWindows();
        }
    }
}

} // namespace
