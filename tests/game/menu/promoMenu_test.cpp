// The promotion list: the content file the `promo` setting picks, the end of the list, the hint
// that follows the hovered entry, the highlight of an active entry, the links (through a
// stand-in opener on PATH) and the fade-out reported to the owner.
#include "menuTestKit.h"

#include "core/ui/uiScreenSwitch.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UIPromoMenu.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"
#include "support/fakeUrlOpener.h"

#include <optional>

namespace {

using Menu::UIPromoMenu;

// Divides the times used below evenly: 150 ms is 6 steps and 300 ms is 12.
constexpr int kPromoStep = 25;

// The hint texts have no x or y of their own; the places the tests expect for them are worked out
// from the hint, 360 by 120.
constexpr const char* kPromoLayout =
    "[Main]\nx=0\ny=0\nxs=1024\nys=768\n"
    "[Text]\ntype=text\nx=0\ny=60\nxs=1024\nys=40\nname=More\n"
    "[PromoExit]\ntype=sprite\nstage=1\nx=392\ny=650\nxs=240\nys=48\n"
    "[Hint]\ntype=sprite\nx=0\ny=0\nxs=360\nys=120\n"
    "[HintText]\ntype=text\nxs=330\nys=40\n"
    "[HintTextTitle]\ntype=text\nxs=360\nys=40\n";

// Two entries, a gap, then an entry that is never read.
constexpr const char* kPromoContent =
    "[Content1]\nignore=data/menu/e1.png\nnormal=data/menu/e1.png\n"
    "url=https://example.com/?q=%s%d%n\ntitle=#T1\ninfo=#I1\n"
    "type=sprite\nstage=1\nx=262\ny=240\nxs=220\nys=160\n"
    "[Content2]\nignore=data/menu/e1.png\nnormal=data/menu/e1.png\nurl=file:///etc/passwd\n"
    "title=#T2\ninfo=#I2\ntype=sprite\nstage=1\nx=542\ny=240\nxs=220\nys=160\n"
    "[Content3]\nurl=https://example.com/gap\ntype=sprite\nstage=1\nx=0\ny=0\nxs=10\nys=10\n"
    "[Content4]\nignore=data/menu/e1.png\nurl=https://example.com/late\ntype=sprite\nstage=1\n";

// One entry with a different address, so both the count and the link tell which content file was
// read.
constexpr const char* kPromoContent2 =
    "[Content1]\nignore=data/menu/e1.png\nurl=https://example.org/second\ntitle=#T2\ninfo=#I2\n"
    "type=sprite\nstage=1\nx=100\ny=100\nxs=220\nys=160\n";

// The window that owns the screen: it records what it hears and retires the screen when the
// screen reports itself.
class PromoOwner : public UIWnd {
public:
    // The screen reports itself from inside its own update, so it is only retired here and deleted
    // later by uiDeleteRetiredWindows; deleting it at once would free an object whose method is
    // still running. The name is recorded first, and promo becomes null so that nobody steps the
    // screen again.
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender ? sender->GetName() : "(null)");
        if (sender && sender == promo) {
            promo->m_parent = nullptr;
            uiRetireWindow(promo);
            promo = nullptr;
        }
        return 1;
    }
    // Owned by the fixture: null once the screen has reported its end, otherwise deleted in
    // TearDown.
    UIPromoMenu* promo = nullptr;
    std::vector<std::string> commands;
};

class PromoMenu : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        work.Write("data/menu/uipromomenu.ini", kPromoLayout);
        work.Write("data/menu/uipromomenu_content.ini", kPromoContent);
        work.Write("data/menu/uipromomenu_content2.ini", kPromoContent2);
        work.Write("data/translation.ini",
                   "#T1=Title one\n#I1=Info one\n#T2=Title two\n#I2=Info two\n");
        // The picture has the size of the entries, 220 by 160. It is copied by range, since its
        // bytes may include zeros that would cut a C string short.
        const imgtest::Bytes picture = imgtest::writePng(imgtest::solidRgba(220, 160, 200));
        work.Write("data/menu/e1.png", std::string(picture.begin(), picture.end()));
        opener.emplace(work.Path());
    }
    // A screen still open is deleted directly; after a reported end the pointer is null and delete
    // does nothing. The opener was made on the work folder and goes before the base is torn down,
    // and the system factory is put back to null last.
    void TearDown() override
    {
        delete owner.promo;
        owner.promo = nullptr;
        uiDeleteRetiredWindows();
        opener.reset();
        MenuTest::TearDown();
        rdSetSystemFactory(nullptr);
    }
    // The game started with the setting; the screen made and owned.
    UIPromoMenu* Open(int promo = 0)
    {
        // Written before Launch, so that the game starts with this setting.
        work.Write("game.ini", "[main]\npromo=" + std::to_string(promo) + "\n");
        grDone(false); // a device an earlier case left would not capture
        rdUseDrawCapture();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(Launch(""));
        // A later start in the same program can come up without a device: the screen is drawn
        // here, so one is made again when missing.
        if (!grGetDevice()) {
            grDone(false);
            EXPECT_EQ(grInit(gameScreenWidth(), gameScreenHeight(), 32, 0, -1, nullptr),
                      GR_INIT_OK);
        }
        owner.promo = UIPromoMenu::Create();
        // Without a parent the screen's final report would not reach the owner.
        owner.promo->m_parent = &owner;
        return owner.promo;
    }
    // One step of the screen, then its drawing (the veil reports its ramps there).
    void StepPromo()
    {
        if (UIPromoMenu* promo = owner.promo)
            promo->Update(kPromoStep);
        // Asked again, since the update may have ended with the owner giving up the screen.
        if (UIPromoMenu* promo = owner.promo) {
            // Emptied before each drawing, so a test finds only the last frame's draws.
            rdCapturedDraws().clear();
            ASSERT_TRUE(grBeginScene());
            promo->Draw();
            grEndScene();
        }
        // Done at the end, when no method of a retired screen is running any more.
        uiDeleteRetiredWindows();
    }
    void StepPromoUntilShown()
    {
        // State 0 is the fade-in, 1 shown and 2 the fade-out. The steps must draw as well as
        // update, or the state would not move on; 2 s is the limit.
        for (int t = 0; t < 2000 && owner.promo && owner.promo->m_screenState == 0; t += kPromoStep)
            StepPromo();
        ASSERT_EQ(owner.promo->m_screenState, 1);
    }
    static int Centre(const UIWnd* window)
    {
        return uiMakePoint(window->m_x + window->m_xs / 2, window->m_y + window->m_ys / 2);
    }

    PromoOwner owner;
    std::optional<FakeUrlOpener> opener;
};

TEST_F(PromoMenu, TheSecondContentFileOnlyWithPromo2)
{
    UIPromoMenu* promo = Open(2);
    // The first content file would give two entries.
    ASSERT_EQ(promo->entries.size(), 1u);
    EXPECT_STREQ(promo->entries[0].url.c_str(), "https://example.org/second");
    EXPECT_STREQ(promo->GetName(), "PromoMenu");
}

TEST_F(PromoMenu, AnyOtherSettingReadsTheFirstUpToItsGap)
{
    UIPromoMenu* promo = Open(1);
    ASSERT_EQ(promo->entries.size(), 2u) << "Content3 has no ignore: Content4 is never read";
    EXPECT_EQ(promo->FindChild("Content4"), nullptr);
    EXPECT_EQ(promo->entries[0].button, promo->FindChild("Content1"));
    // The entry keeps the key itself; the translated text appears only in the hint.
    EXPECT_STREQ(promo->entries[0].title.c_str(), "#T1");
    EXPECT_EQ(promo->entries[0].button->m_x, 262 + gameSideOffset());
}

TEST_F(PromoMenu, TheHintFollowsTheHoveredEntryAndFadesIn)
{
    UIPromoMenu* promo = Open();
    StepPromoUntilShown();
    UIWnd* first = promo->entries[0].button;
    UIWnd* second = promo->entries[1].button;
    promo->OnMouseMove(0, Centre(first));
    EXPECT_EQ(promo->hovered, first);
    ASSERT_NE(promo->hint, nullptr);
    EXPECT_FALSE(promo->hint->IsHidden());
    // Half the entry's width less half the hint's: 220 / 2 - 360 / 2 = -70, so the wider hint
    // sticks out by 70 on each side.
    EXPECT_EQ(promo->hint->m_x, first->m_x + 110 - 180) << "centred under the entry";
    // The hint overlaps the entry's lower edge by 20: with y 240 it begins at 240 + 160 - 20 =
    // 380.
    EXPECT_EQ(promo->hint->m_y, first->m_y + 160 - 20);
    EXPECT_EQ(std::u16string(promo->hintTitle->GetText()), u"Title one");
    EXPECT_EQ(std::u16string(promo->hintText->GetText()), u"Info one");
    EXPECT_EQ(promo->hintTitle->m_x, promo->hint->m_x);
    // The text is 30 narrower than the hint, so 15 on each side centres it.
    EXPECT_EQ(promo->hintText->m_x, promo->hint->m_x + 15);
    EXPECT_EQ(promo->hintText->m_y, promo->hint->m_y + 60 - 5);
    EXPECT_EQ(promo->hintText->m_xs, 360 - 30) << "the hint's width less 30";
    EXPECT_FLOAT_EQ(promo->hintAlpha.current, 0.0f);
    // Half of the 300 ms fade: 255 * 150 / 300 = 127.5.
    for (int t = 0; t < 150; t += kPromoStep)
        StepPromo();
    EXPECT_NEAR(promo->hintAlpha.current, 127.5f, 0.5f);

    // Straight to the other entry: placed again, from 0 again.
    promo->OnMouseMove(0, Centre(second));
    EXPECT_EQ(promo->hovered, second);
    EXPECT_EQ(promo->hint->m_x, second->m_x + 110 - 180);
    EXPECT_EQ(std::u16string(promo->hintTitle->GetText()), u"Title two");
    // The first hint was only half visible; the new one does not go on from 127.5 but starts over.
    EXPECT_FLOAT_EQ(promo->hintAlpha.current, 0.0f);
    for (int t = 0; t < 300; t += kPromoStep)
        StepPromo();
    EXPECT_FLOAT_EQ(promo->hintAlpha.current, 255.0f);

    // Off every child: it fades out.
    promo->OnMouseMove(0, uiMakePoint(5, 5));
    EXPECT_EQ(promo->hovered, nullptr);
    // The move only sets the goal to 0; the value itself falls with the following steps.
    EXPECT_FLOAT_EQ(promo->hintAlpha.current, 255.0f);
    EXPECT_FLOAT_EQ(promo->hintAlpha.end, 0.0f);

    // Over a window that is no entry, a hint already gone stays gone at every move.
    for (int t = 0; t < 300; t += kPromoStep)
        StepPromo();
    // Two moves, because the second is over the same window: neither may start a fade from full
    // again.
    for (int move = 0; move < 2; ++move) {
        promo->OnMouseMove(0, Centre(promo->FindChild("PromoExit")));
        EXPECT_FLOAT_EQ(promo->hintAlpha.current, 0.0f) << move;
    }
}

TEST_F(PromoMenu, ActiveOrPressedEntriesDrawTheirHighlight)
{
    UIPromoMenu* promo = Open();
    StepPromoUntilShown();
    // Counts vertices, not quads: the comparison adds 1 for each textured vertex with the
    // highlight colour. The mask leaves out the top byte, so only the colour has to match.
    const auto highlights = [] {
        int n = 0;
        for (const sCapturedDraw& draw : rdCapturedDraws())
            for (const sCapturedVertex& v : draw.vertices)
                n += draw.textured && (v.specular & 0x00FFFFFFu) == Menu::kPromoHighlight;
        return n;
    };
    StepPromo();
    EXPECT_EQ(highlights(), 0);
    for (const int state : {int(UI_STATE_ACTIVE), int(UI_STATE_PRESS)}) {
        // Set directly, so the highlight is shown to depend on the state alone and not on the
        // pointer.
        promo->entries[0].button->m_state = static_cast<int8_t>(state);
        StepPromo();
        EXPECT_EQ(highlights(), 4) << "one quad, state " << state;
    }
    promo->FindChild("PromoExit")->m_state = UI_STATE_ACTIVE;
    // The entry returns to normal, so that PromoExit is the only active window in this frame.
    promo->entries[0].button->m_state = UI_STATE_NORMAL;
    StepPromo();
    EXPECT_EQ(highlights(), 0) << "only entries";
}

TEST_F(PromoMenu, EntriesOpenOnlyWebLinksAsPlainText)
{
    // Made before the game starts, so that it is watching when the link is refused.
    cErrorLogWatch log;
    UIPromoMenu* promo = Open();
    StepPromoUntilShown();
    promo->OnCommand(promo->entries[1].button);
    EXPECT_EQ(log.Count("[GameOpenUrl]"), 1u) << "a file link is refused and logged";
    promo->OnCommand(promo->entries[0].button);
    // The percent signs arrive unchanged, so the link was not used as a format. The text is this
    // one line only, which also shows that the file link never got to the opener.
    EXPECT_EQ(opener->Opened(), "https://example.com/?q=%s%d%n\n");
}

TEST_F(PromoMenu, PromoExitFadesOutAndTheEndReachesTheOwner)
{
    UIPromoMenu* promo = Open();
    // Sent before the first step, while the screen is still fading in: it must be dropped, not
    // kept for later.
    promo->OnCommand(promo->FindChild("PromoExit"));
    EXPECT_EQ(promo->m_screenState, 0) << "not while fading in";
    StepPromoUntilShown();
    promo->OnCommand(promo->FindChild("PromoExit"));
    EXPECT_EQ(promo->m_screenState, 2);
    // Ends as soon as the owner has let go of the screen; the 2 s only limit a fade that never
    // ends.
    for (int t = 0; t < 2000 && owner.promo; t += kPromoStep)
        StepPromo();
    EXPECT_EQ(owner.promo, nullptr) << "reported and retired";
    // Exactly one report, and the next line shows that nothing came after it.
    EXPECT_EQ(Count(owner.commands, "PromoMenu"), 1);
    EXPECT_EQ(owner.commands.back(), "PromoMenu");
}

} // namespace
