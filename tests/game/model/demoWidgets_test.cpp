// The demo menu of the game widgets on the demo data, frame by frame on the gl device
// (offscreen): the demo screen's button opens it, its frames are drawn, its animated widgets
// move, the intro animation hides after its run and Replay shows it again, Back returns; the
// second page's node-animation buttons and showcase, scroll windows and particle windows.
#include "core/ui/UIAnimWnd.h"
#include "core/ui/UIColorText.h"
#include "core/ui/UIFrame.h"
#include "core/ui/UIFrameExt.h"
#include "core/ui/UIFrameV.h"
#include "core/ui/UIIconWithNumber.h"
#include "core/ui/UINewAnimScroll.h"
#include "core/ui/UINewAnimSwitch.h"
#include "core/ui/UINewAnimWnd.h"
#include "core/ui/UIParticleWnd.h"
#include "core/ui/UIScrollWnd.h"
#include "core/fx/cSimplePyro.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"
#include "game/fx/cBezierPyro.h"
#include "game/fx/cFireWorks.h"
#include "game/model/appFlow.h"
#include "game/model/demoLayout.h"
#include "game/model/gameMain.h"
#include "gameStartKit.h"
#include "support/grFrameRead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoWidgets : public GameStartTest {
protected:
    void Start()
    {
        LinkDemoData(BRASK_DATA_DIR);
        ASSERT_TRUE(Launch(""));
        gameSetAccumulator(-25.0f);
    }
    // Steps of 25 ms, a frame drawn after every fourth (the veils report in their draws).
    void Run(int ms)
    {
        for (int t = 25; t <= ms; t += 25) {
            gameAdvance(25.0f);
            if (t % 100 == 0) {
                gameDrawScene();
                grEndScene();
            }
        }
    }
    std::vector<uint32_t> Read()
    {
        std::vector<uint32_t> px;
        gameDrawScene();
        grTestReadFrame(px, 1024, 768);
        return px;
    }
    UIWnd* Screen() { return gameRootWindow()->ChildAt(0); }
    // The screen that replaces this one after the named button's report, faded in.
    UIWnd* Press(UIWnd* screen, const char* button)
    {
        UIWnd* window = demoLayoutFind(screen, button);
        EXPECT_NE(window, nullptr) << button;
        if (window)
            screen->OnCommand(window);
        Run(1500); // out, switched, in
        return Screen();
    }
    // The demo menu's first page, opened from the demo screen.
    UIWnd* OpenMenu()
    {
        Start();
        OpenApplicationLoading(); // past the logo: the start-up stages, then the demo screen
        Run(600);
        return Press(Screen(), "OpenWidgets");
    }
    static std::string Status(UIWnd* screen)
    {
        char text[256] = {};
        if (UIWnd* status = demoLayoutFind(screen, "Status"))
            status->GetTextUtf8(text, sizeof(text));
        return text;
    }
    // Pixels of the rectangle that differ between two frames.
    static int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0,
                       int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += a[size_t(y) * 1024 + x] != b[size_t(y) * 1024 + x];
        return n;
    }
};

TEST_F(DemoWidgets, OpenedFromTheDemoScreenEverythingMoves)
{
    Start();
    OpenApplicationLoading(); // past the logo: the start-up stages, then the demo screen
    Run(600);
    UIWnd* demo = Screen();
    UIWnd* open = demoLayoutFind(demo, "OpenWidgets");
    ASSERT_NE(open, nullptr);
    demo->OnCommand(open);
    Run(800); // the demo screen fades out, the menu is switched in
    UIWnd* menu = Screen();
    ASSERT_NE(menu, demo);
    Run(700); // the menu fades in
    ASSERT_NE(dynamic_cast<Core::UIFrame*>(demoLayoutFind(menu, "FrameSmall")), nullptr);
    ASSERT_NE(dynamic_cast<Core::UIFrameExt*>(demoLayoutFind(menu, "ExtBig")), nullptr);
    ASSERT_NE(dynamic_cast<Core::UIFrameV*>(demoLayoutFind(menu, "StripShort")), nullptr);
    auto* intro = dynamic_cast<Core::UIAnimWnd*>(demoLayoutFind(menu, "Intro"));
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->m_player.sprite, nullptr) << "Title_Intro from the registry";
    EXPECT_TRUE(intro->IsHidden()) << "its one run (600 ms) is over";

    const std::vector<uint32_t> before = Read();
    Run(500);
    const std::vector<uint32_t> after = Read();
    EXPECT_GT(Changed(before, after, 680, 350, 980, 398), 100) << "the strip rolls";
    EXPECT_GT(Changed(before, after, 680, 430, 808, 558), 100) << "the glow turns and breathes";
    EXPECT_GT(Changed(before, after, 715, 240, 945, 340), 20) << "the arrows pulse";
    EXPECT_EQ(Changed(before, after, 30, 90, 180, 190), 0) << "a frame stands still";

    // The text that waited has come up; the typing text has typed and reported.
    auto* appear = dynamic_cast<Core::UIColorText*>(demoLayoutFind(menu, "Appear"));
    ASSERT_NE(appear, nullptr);
    EXPECT_EQ(appear->m_phase, Core::COLORTEXT_SHOWN);
    UIWnd* typing = demoLayoutFind(menu, "Typing");
    ASSERT_NE(typing, nullptr);
    char status[256] = {};
    for (int t = 0; t < 10000 && std::string(status) != "Typing: typed"; t += 500) {
        Run(500);
        demoLayoutFind(menu, "Status")->GetTextUtf8(status, sizeof(status));
    }
    EXPECT_STREQ(status, "Typing: typed");
    UIWnd* gold = demoLayoutFind(menu, "IconGold");
    menu->OnCommand(demoLayoutFind(menu, "More"));
    char number[32];
    gold->GetTextUtf8(number, sizeof(number));
    EXPECT_STREQ(number, "1590");

    menu->OnCommand(demoLayoutFind(menu, "Replay"));
    EXPECT_FALSE(intro->IsHidden());
    Run(300);
    const std::vector<uint32_t> playing = Read();
    EXPECT_GT(Changed(after, playing, 680, 92, 980, 168), 100) << "the intro shows again";
    Run(400);
    EXPECT_TRUE(intro->IsHidden());

    menu->OnCommand(demoLayoutFind(menu, "Back"));
    Run(800);
    EXPECT_NE(demoLayoutFind(Screen(), "OpenWidgets"), nullptr) << "back on the demo screen";
}

// The numbers stand in their columns right of the icons (a new number leaves the icon's
// pixels alone), and the floating button, which draws no text, has its caption under it.
class DemoWidgetsCaptions : public DemoWidgets {}; // a suite of its own: one game start

TEST_F(DemoWidgetsCaptions, IconNumbersBesideTheirIconsAndTheFloatingButtonCaptioned)
{
    UIWnd* menu = OpenMenu();
    const std::vector<uint32_t> before = Read();
    menu->OnCommand(demoLayoutFind(menu, "More"));
    const std::vector<uint32_t> after = Read();
    for (const char* name : {"IconFood", "IconGold"}) {
        SCOPED_TRACE(name);
        auto* icon = dynamic_cast<Core::UIIconWithNumber*>(demoLayoutFind(menu, name));
        ASSERT_NE(icon, nullptr);
        const int x = icon->m_x, y = icon->m_y, right = x + icon->m_xs;
        EXPECT_EQ(Changed(before, after, x, y, right, y + icon->m_ys), 0) << "the icon";
        EXPECT_GT(Changed(before, after, right, y, right + icon->m_numberX, y + icon->m_ys), 20)
            << "the number column";
    }

    UIWnd* button = demoLayoutFind(menu, "Float");
    UIWnd* caption = demoLayoutFind(menu, "FloatCaption");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(caption, nullptr);
    char text[64] = {}, buttonText[64] = {};
    caption->GetTextUtf8(text, sizeof(text));
    button->GetTextUtf8(buttonText, sizeof(buttonText));
    EXPECT_STREQ(text, "Floating");
    EXPECT_STREQ(buttonText, text) << "what its click reports";
    EXPECT_GT(caption->m_y, button->m_y + button->m_ys + 5) << "clear of the bobbing picture";
    int lit = 0;
    for (int py = caption->m_y; py < caption->m_y + caption->m_ys; ++py)
        for (int px = caption->m_x; px < caption->m_x + caption->m_xs; ++px)
            lit += (after[size_t(py) * 1024 + px] & 0xFFu) > 128;
    EXPECT_GT(lit, 40) << "the caption's letters";
}

TEST_F(DemoWidgets, FireworksButtonStartsTheShowThatTheScreenRuns)
{
    Start();
    OpenApplicationLoading();
    Run(600);
    ASSERT_NE(FxManager::gFireWorks, nullptr) << "made with the game data";
    ASSERT_EQ(FxManager::gFireWorks->GetRocketCount(), 6) << "data/fx/effects.ini";
    UIWnd* demo = Screen();
    UIWnd* button = demoLayoutFind(demo, "Fireworks");
    ASSERT_NE(button, nullptr);
    demo->OnCommand(button);
    EXPECT_TRUE(FxManager::gFireWorks->IsRunning());
    Run(500);
    EXPECT_TRUE(FxManager::gFireWorks->GetRocket(1)->IsFlying()) << "launched after 0.4 s";
    Run(12000); // six rockets, three cycles of 2.4 s, then the last ones burn out
    EXPECT_EQ(FxManager::gFireWorks->GetState(), 0) << "the show is over";
    demo->OnCommand(button);
    EXPECT_TRUE(FxManager::gFireWorks->IsRunning()) << "and starts again";
}

// A suite of its own: one game start per process.
class DemoWidgetsSecondPage : public DemoWidgets {};

TEST_F(DemoWidgetsSecondPage, NodeAnimationButtonsAndShowcase)
{
    UIWnd* const first = OpenMenu();
    ASSERT_NE(demoLayoutFind(first, "Intro"), nullptr);
    UIWnd* const page = Press(first, "Next");
    ASSERT_NE(page, first);
    auto* switch3 = dynamic_cast<Core::UINewAnimSwitch*>(demoLayoutFind(page, "Switch3"));
    auto* full = dynamic_cast<Core::UINewAnimSwitch*>(demoLayoutFind(page, "Full"));
    auto* lean = dynamic_cast<Core::UINewAnimSwitch*>(demoLayoutFind(page, "Lean"));
    auto* showcase = dynamic_cast<Core::UINewAnimWnd*>(demoLayoutFind(page, "Showcase"));
    ASSERT_TRUE(switch3 && full && lean && showcase);
    ASSERT_NE(showcase->GetAnimation(), nullptr) << "showcase.anm2 read";
    UIWnd* const ret = demoLayoutFind(showcase, "Return");
    ASSERT_NE(ret, nullptr) << "the NBtn inside the showcase";
    EXPECT_EQ(switch3->GetLook(), Core::UI_LOOK_NORMAL) << "appeared";

    // The idle act (2 s) ends and the screen says so.
    for (int t = 0; t < 3000 && Status(page).rfind("Showcase: ", 0) != 0; t += 100)
        Run(100);
    EXPECT_EQ(Status(page).rfind("Showcase: end of act ", 0), 0u) << Status(page);
    const std::vector<uint32_t> before = Read();
    Run(300);
    EXPECT_GT(Changed(before, Read(), 700, 90, 1000, 302), 100) << "the showcase moves";

    // Vanish: Full by its track, Lean fading; both hidden once done.
    page->OnCommand(full);
    Run(1000);
    EXPECT_TRUE(full->IsHidden());
    EXPECT_TRUE(lean->IsHidden());
    EXPECT_FALSE(switch3->IsHidden());
    // Return reports to the showcase, which plays its reaction act and tells the screen: both
    // come back.
    showcase->OnCommand(ret);
    EXPECT_EQ(showcase->GetAct(), 2);
    EXPECT_FALSE(full->IsHidden());
    EXPECT_FALSE(lean->IsHidden());
    Run(1000);
    EXPECT_EQ(full->GetLook(), Core::UI_LOOK_NORMAL);
    EXPECT_EQ(lean->GetLook(), Core::UI_LOOK_NORMAL);

    UIWnd* const back = Press(page, "Back");
    EXPECT_NE(demoLayoutFind(back, "Intro"), nullptr) << "Back returns to the first page";
}

// A suite of its own: one game start per process.
class DemoWidgetsScrolling : public DemoWidgets {};

TEST_F(DemoWidgetsScrolling, RowsAndBarKeepInStepAndTheStripIsPulledBack)
{
    UIWnd* const page = Press(OpenMenu(), "Next");
    auto* rows = dynamic_cast<Core::UIScrollWnd*>(demoLayoutFind(page, "Rows"));
    auto* bar = dynamic_cast<Core::UINewAnimScroll*>(demoLayoutFind(page, "RowsBar"));
    auto* strip = dynamic_cast<Core::UIScrollWnd*>(demoLayoutFind(page, "Strip"));
    ASSERT_TRUE(rows && bar && strip);
    UIWnd* const row1 = demoLayoutFind(rows, "Row1");
    UIWnd* const row20 = demoLayoutFind(rows, "Row20");
    ASSERT_TRUE(row1 && row20);
    EXPECT_EQ(row1->m_y, 95);
    EXPECT_EQ(row20->m_y, 95 + 19 * 50) << "the twentieth row below the window, 1000 in all";
    EXPECT_FLOAT_EQ(rows->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f) << "the bar's value has animated in";

    // One wheel notch down over the rows: 40 pixels, and the bar follows.
    const int overRows = uiMakePoint(250, 300);
    uiRouteMouseMove(0, overRows);
    uiRouteWheel(-1.0f, -120 << 16, overRows);
    EXPECT_EQ(row1->m_y, 95 - 40);
    EXPECT_NEAR(bar->GetValue(), 1.0f - 40.0f / 600.0f, 1e-4f);
    Run(500);
    EXPECT_EQ(row1->m_y, 95 - 40) << "a wheel notch does not coast";

    // A press on the bar's middle: the rows go to the middle of their range.
    const int barMiddle = uiMakePoint(350, 290);
    uiRouteMouseMove(0, barMiddle);
    uiRoutePress(UI_MOUSE_LEFT, barMiddle);
    uiRouteRelease(UI_MOUSE_LEFT, barMiddle);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
    EXPECT_EQ(rows->m_offsetY, -300);
    EXPECT_EQ(row1->m_y, 95 - 300);

    // The strip dragged 100 pixels past its start and let go a while later: pulled back.
    const int onStrip = uiMakePoint(300, 570);
    uiRouteMouseMove(0, onStrip);
    uiRoutePress(UI_MOUSE_LEFT, onStrip);
    uiRouteMouseMove(UI_BUTTONS_LEFT, uiMakePoint(400, 570));
    EXPECT_EQ(strip->m_offsetX, 100) << "no bound holds it while dragged";
    Run(400);
    uiRouteRelease(UI_MOUSE_LEFT, uiMakePoint(400, 570));
    for (int t = 0; t < 3000 && strip->m_offsetX != 0; t += 100)
        Run(100);
    EXPECT_EQ(strip->m_offsetX, 0);
}

// A suite of its own: one game start per process.
class DemoWidgetsParticles : public DemoWidgets {};

TEST_F(DemoWidgetsParticles, StartedWithThePageStoppedSoftlyOrAtOnceScrolledWithTheRows)
{
    UIWnd* const page = Press(OpenMenu(), "Next");
    auto* fire = dynamic_cast<Core::UIParticleWnd*>(demoLayoutFind(page, "FireWork"));
    auto* map = dynamic_cast<Core::UIParticleWnd*>(demoLayoutFind(page, "MapFire"));
    UIWnd* const rows = demoLayoutFind(page, "Rows");
    ASSERT_TRUE(fire && map && rows && fire->GetEffect() && map->GetEffect());
    FxManager::cSimplePyro* const burst = fire->GetEffect();
    FxManager::cSimplePyro* const flame = map->GetEffect();
    ASSERT_GT(burst->GetInstanceCount(), 0) << "the module beside the program, the particle file";
    EXPECT_EQ(map->GetParent(), rows) << "the map fire is inside the scroll window";
    EXPECT_FALSE(flame->IsStopped(false)) << "started with the page and burning on";
    EXPECT_FALSE(burst->IsStopped(false)) << "the burst started with the page";
    for (int t = 0; t < 8000 && !burst->IsStopped(true); t += 100)
        Run(100);
    EXPECT_TRUE(burst->IsStopped(true)) << "played once, it ends by itself";

    // Start: the trail and the stars show around the window's point; Stop now ends them.
    auto press = [&](const char* name) {
        UIWnd* button = demoLayoutFind(page, name);
        ASSERT_NE(button, nullptr) << name;
        page->OnCommand(button);
    };
    const std::vector<uint32_t> dark = Read();
    press("FireStart");
    EXPECT_FALSE(burst->IsStopped(false));
    Run(1500); // the trail, then the burst at 1.2 s
    const std::vector<uint32_t> bursting = Read();
    EXPECT_GT(Changed(dark, bursting, 650, 320, 950, 620), 200) << "the firework draws";
    press("FireStopNow");
    EXPECT_TRUE(burst->IsStopped(true));
    // Nothing is drawn there any more (the scene is not cleared: what stays stays still).
    const std::vector<uint32_t> stopped = Read();
    Run(100);
    EXPECT_EQ(Changed(stopped, Read(), 650, 320, 950, 620), 0) << "cleared at once";

    // Stop: no new flames, the live ones play out, then the effect stops.
    press("MapStop");
    EXPECT_TRUE(flame->IsStopped(false));
    EXPECT_FALSE(flame->IsStopped(true)) << "stopping";
    for (int t = 0; t < 5000 && !flame->IsStopped(true); t += 100)
        Run(100);
    EXPECT_TRUE(flame->IsStopped(true)) << "played out";
    press("MapStart");
    EXPECT_FALSE(flame->IsStopped(false));

    // Scrolled with the rows.
    const int y = map->m_y;
    rows->SetValue(0.5f);
    EXPECT_EQ(map->m_y, y - 300);
}

} // namespace
