// Core::UINewAnimWnd and Core::UINewAnimSwitch over timing-only animations written with the
// demo-data maker: acts, reports and single tracks of the first; looks, fallbacks, the fade
// without "disappear", input, switch states and moving of the second.
#include "coreUiTestKit.h"

#include "core/anim/N_Animation.h"
#include "core/anim/PlayTrack.h"
#include "core/ui/UINewAnimSwitch.h"
#include "core/ui/UINewAnimWnd.h"
#include "core/ui/uiGameFactory.h"
#include "core/util/Random.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/soundFiles.h"
#include "engine/ui/uiKeys.h"
#include "platform/os/osClock.h"
#include "tools/demodata/anm2Writer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Core::UINewAnimSwitch;
using Core::UINewAnimWnd;

// A window that records its alpha whenever it is drawn.
class cAlphaProbe : public UIWnd {
public:
    int Draw() override
    {
        // The top byte of the colour is the alpha. One entry is added for each draw, so the length
        // of the list also tells how often the window was drawn.
        alphas.push_back(static_cast<int>(m_color >> 24));
        return 0;
    }
    std::vector<int> alphas;
};

// The helpers write an animation and its play list into the test's work folder and load a widget
// from the layout file, so the files must be written before Button or Anim is called.
class NewAnimTest : public CoreUiTest {
protected:
    // A timing-only animation at path (".anm2") with its play list.
    void Timing(const std::string& path, const std::vector<sAplTrack>& tracks)
    {
        // A node without channels has nothing to draw, so these animations matter only by the
        // times of their tracks.
        sAnm2Node root;
        root.name = "root";
        root.channelCount = 0;
        Anm2(path, root, tracks);
    }
    void Anm2(const std::string& path, const sAnm2Node& root, const std::vector<sAplTrack>& tracks)
    {
        work.Write(path, anm2EncodeNode(root));
        // The path must end in anm2: the last four letters are cut off and apl is put in their
        // place, so data/anim/full.anm2 gets data/anim/full.apl.
        work.Write(path.substr(0, path.size() - 4) + "apl", aplEncode(tracks));
    }
    template <class T>
    std::unique_ptr<T> Make(const char* type, const char* section)
    {
        std::unique_ptr<T> wnd(dynamic_cast<T*>(Core::CreateWidgetByType(type)));
        EXPECT_NE(wnd, nullptr) << type;
        if (wnd)
            wnd->Load(kLayoutFile, section);
        return wnd;
    }
    std::unique_ptr<UINewAnimSwitch> Button(const char* section)
    {
        return Make<UINewAnimSwitch>("newAnimBtn", section);
    }
    std::unique_ptr<UINewAnimWnd> Anim(const char* section)
    {
        return Make<UINewAnimWnd>("newAnim", section);
    }
    // The name of the selected track ("" for none).
    static std::string Track(N_Animation* anim)
    {
        if (!anim || anim->m_currentTrack < 0)
            return "";
        return anim->m_tracks[anim->m_currentTrack]->m_name;
    }
    // A click: active, then Enter pressed and released.
    static void Click(UINewAnimSwitch& button)
    {
        // A press is taken only in the active state. It moves the button to the pressed state and
        // the release moves it back; after the pair, a button with several switch states has moved
        // on by one.
        button.m_state = UI_STATE_ACTIVE;
        EXPECT_EQ(button.OnPress(UI_KEY_ENTER, 0), 1);
        button.OnRelease(UI_KEY_ENTER, 0);
    }
    // Updates in 25 ms steps until the parent hears of an act end (at most 10 s).
    static void RunAct(UINewAnimWnd& wnd, const cCountedWnd& parent)
    {
        // The parent must be the window's own parent, since the end of an act is noticed only by
        // its command list growing.
        const size_t heard = parent.commands.size();
        for (int i = 0; i < 400 && parent.commands.size() == heard; ++i)
            wnd.Update(25);
    }
    // Updates in 25 ms steps until the look changes (at most 10 s).
    static void RunLook(UINewAnimSwitch& button)
    {
        const int look = button.GetLook();
        // A button that disappears ends up hidden rather than in another look, so hiding ends the
        // loop too.
        for (int i = 0; i < 400 && button.GetLook() == look && !button.IsHidden(); ++i)
            button.Update(25);
    }
};

// The tracks follow one another without gaps from 0 to 3 s, and no two share a range, so a time
// tells which look is playing.
const std::vector<sAplTrack> kFullLooks = {
    {"appear", "", "", 0.0f, 0.5f},      {"normal", "", "", 0.5f, 1.0f},
    {"press_begin", "", "", 1.0f, 1.2f}, {"press", "", "", 1.2f, 1.4f},
    {"press_end", "", "", 1.4f, 1.6f},   {"hover_begin", "", "", 1.6f, 1.8f},
    {"hover", "", "", 1.8f, 2.2f},       {"hover_end", "", "", 2.2f, 2.4f},
    {"disappear", "", "", 2.4f, 2.8f},   {"ignore", "", "", 2.8f, 3.0f},
};

TEST_F(NewAnimTest, FactoryRowsAndWindowsWithoutAnimation)
{
    Layout("[Plain]\nstage=1\n[Long]\nstage=1\nanim=" + std::string(100, 'a') + "\n");
    for (const char* name : {"newAnim", "NEWANIM"}) {
        std::unique_ptr<UIWnd> wnd(Core::CreateWidgetByType(name));
        EXPECT_NE(dynamic_cast<UINewAnimWnd*>(wnd.get()), nullptr) << name;
    }
    std::unique_ptr<UIWnd> button(Core::CreateWidgetByType("newAnimBtn"));
    ASSERT_NE(dynamic_cast<UINewAnimSwitch*>(button.get()), nullptr);
    EXPECT_STREQ(button->GetTypeName(), "sprite");

    // Without an animation the windows keep their timing and draw their sprite part.
    auto anim = Anim("Plain");
    EXPECT_EQ(anim->GetAnimation(), nullptr);
    anim->Update(250);
    EXPECT_FLOAT_EQ(anim->GetTime(), 0.25f) << "the clock runs; no act ends";
    anim->PlayTrackOnce("x");
    anim->Update(25);
    EXPECT_TRUE(anim->IsStopped());
    EXPECT_EQ(anim->Draw(), 0);
    EXPECT_EQ(anim->Trigger(1, 0, 0), 0);
    anim->Restart();

    auto plain = Button("Plain");
    EXPECT_EQ(plain->GetLook(), Core::UI_LOOK_APPEAR);
    EXPECT_EQ(plain->GetSpeed(), 0) << "no track, no fallback: frozen";
    // Trigger 2 asks for the disappear look. With no track for it the button fades instead, and
    // hides when the fade is over; Restart brings it back.
    EXPECT_EQ(plain->Trigger(2, 0, 0), 0);
    EXPECT_TRUE(plain->IsFadingOut());
    RunLook(*plain);
    EXPECT_TRUE(plain->IsHidden());
    plain->Restart();
    EXPECT_FALSE(plain->IsHidden());
    EXPECT_EQ(plain->Draw(), 0);

    auto longName = Button("Long");
    EXPECT_EQ(longName->GetAnimation(), nullptr) << "a path of 100 characters is not read";
}

TEST_F(NewAnimTest, SwitchStatesPrefixTheTracks)
{
    // The prefix is the switch state plus one, so state 0 looks for names with 1_. Three has
    // 2_press_end for the release into state 1, while Lean has only 2_press_begin and must play
    // that backwards.
    Timing("data/anim/three.anm2", {{"1_appear", "", "", 0.0f, 0.5f},
                                    {"1_normal", "", "", 0.5f, 1.0f},
                                    {"1_press_begin", "", "", 1.0f, 1.2f},
                                    {"2_press_end", "", "", 1.4f, 1.6f},
                                    {"2_hover", "", "", 1.8f, 2.2f}});
    Timing("data/anim/lean.anm2", {{"1_normal", "", "", 0.5f, 1.0f},
                                   {"1_press_begin", "", "", 1.0f, 1.2f},
                                   {"2_press_begin", "", "", 2.0f, 2.5f},
                                   {"2_hover", "", "", 1.8f, 2.2f}});
    Layout("[Three]\nstage=1\nstatesCount=3\nanim=data/anim/three.anm2\n"
           "[Lean]\nstage=1\nstatesCount=3\nanim=data/anim/lean.anm2\n");

    auto three = Button("Three");
    EXPECT_EQ(Track(three->GetAnimation()), "1_appear");
    EXPECT_EQ(three->GetSwitchState(), 0);
    auto lean = Button("Lean");
    EXPECT_EQ(lean->GetLook(), Core::UI_LOOK_APPEAR);
    EXPECT_EQ(Track(lean->GetAnimation()), "1_normal") << "appear falls back to normal";

    RunLook(*three);
    EXPECT_EQ(Track(three->GetAnimation()), "1_normal");
    // The release is played with the new state's tracks: the click moves state 0 to 1 first, so
    // the name starts with 2_.
    Click(*three);
    EXPECT_EQ(three->GetSwitchState(), 1);
    EXPECT_EQ(three->GetFocus(), 1) << "kept in the focus field";
    EXPECT_EQ(three->GetLook(), Core::UI_LOOK_PRESS_END);
    EXPECT_EQ(Track(three->GetAnimation()), "2_press_end");
    EXPECT_EQ(three->GetSpeed(), 1);
    RunLook(*three);
    EXPECT_EQ(three->GetLook(), Core::UI_LOOK_HOVER);
    EXPECT_EQ(Track(three->GetAnimation()), "2_hover");

    RunLook(*lean);
    Click(*lean);
    EXPECT_EQ(lean->GetSwitchState(), 1);
    EXPECT_EQ(Track(lean->GetAnimation()), "2_press_begin");
    EXPECT_EQ(lean->GetSpeed(), -1) << "press_begin backwards";
    // Backwards, the look starts at the track's end, 2.5, and is over at its start, 2.0.
    EXPECT_FLOAT_EQ(lean->GetTime(), 2.5f);
    EXPECT_FLOAT_EQ(lean->GetLookEnd(), 2.0f);
    RunLook(*lean);
    EXPECT_EQ(Track(lean->GetAnimation()), "2_hover");

    // Three clicks come back to the first state.
    for (int expected : {2, 0}) {
        // State 1 goes to 2, then 2 + 1 = 3 wraps to 0. The file has no tracks with 3_, and state
        // 2 still takes the click.
        RunLook(*three);
        Click(*three);
        EXPECT_EQ(three->GetSwitchState(), expected);
    }
}

TEST_F(NewAnimTest, LooksOfAPlainButton)
{
    std::vector<sAplTrack> noEnds;
    for (const sAplTrack& t : kFullLooks)
        if (t.name != "press_end" && t.name != "disappear")
            noEnds.push_back(t);
    Timing("data/anim/full.anm2", kFullLooks);
    Timing("data/anim/noends.anm2", noEnds);
    Timing("data/anim/short.anm2", {{"normal", "", "", 1.0f, 1.02f}});
    Layout("[Full]\nstage=1\nanim=data/anim/full.anm2\n"
           "[NoEnds]\nstage=1\nanim=data/anim/noends.anm2\n"
           "[Short]\nstage=1\nanim=data/anim/short.anm2\n"
           "[Idle]\nstage=0\nanim=data/anim/full.anm2\n"
           "[Late]\nstage=1\nbeforeAppearPeriod=500\nanim=data/anim/full.anm2\n");

    // appear, then normal, looping.
    auto full = Button("Full");
    EXPECT_EQ(Track(full->GetAnimation()), "appear");
    RunLook(*full);
    EXPECT_EQ(full->GetLook(), Core::UI_LOOK_NORMAL);
    // 30 steps are 0.75 s, longer than the 0.5 s track, so the time can be within 0.5 to 1.0 only
    // if it has started over.
    for (int i = 0; i < 30; ++i)
        full->Update(25);
    EXPECT_EQ(full->GetLook(), Core::UI_LOOK_NORMAL) << "steady looks loop";
    EXPECT_GE(full->GetTime(), 0.5f);
    EXPECT_LT(full->GetTime(), 1.0f);

    // Hover follows the focus; press and release.
    full->m_state = UI_STATE_ACTIVE;
    // The call carries no state itself: the button reads its own m_state, so this must be set
    // first. Active starts hover_begin, normal starts hover_end.
    full->OnFocusChanged();
    EXPECT_EQ(Track(full->GetAnimation()), "hover_begin");
    RunLook(*full);
    EXPECT_EQ(Track(full->GetAnimation()), "hover");
    full->m_state = UI_STATE_NORMAL;
    full->OnFocusChanged();
    EXPECT_EQ(Track(full->GetAnimation()), "hover_end");
    RunLook(*full);
    EXPECT_EQ(full->GetLook(), Core::UI_LOOK_NORMAL);

    full->m_state = UI_STATE_NORMAL;
    EXPECT_EQ(full->OnPress(UI_KEY_ENTER, 0), 0) << "a press needs the active state";
    full->m_state = UI_STATE_ACTIVE;
    // The section gives no size, so a rectangle from (10, 10) to (29, 29) is set by hand; a mouse
    // press is tested against it.
    full->m_x = 10, full->m_y = 10, full->m_xs = 20, full->m_ys = 20;
    EXPECT_EQ(full->OnPress(UI_MOUSE_LEFT, uiMakePoint(50, 50)), 0) << "outside";
    EXPECT_EQ(full->OnPress(UI_MOUSE_LEFT, uiMakePoint(15, 15)), 1);
    EXPECT_EQ(full->GetState(), UI_STATE_PRESS);
    EXPECT_EQ(Track(full->GetAnimation()), "press_begin");
    RunLook(*full);
    EXPECT_EQ(Track(full->GetAnimation()), "press");
    full->OnRelease(UI_MOUSE_LEFT, uiMakePoint(15, 15));
    EXPECT_EQ(full->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(Track(full->GetAnimation()), "press_end");
    EXPECT_EQ(full->GetSpeed(), 1);

    // Without press_end the release plays press_begin backwards.
    auto noEndsButton = Button("NoEnds");
    // The appear look has to end first, because it takes no press.
    RunLook(*noEndsButton);
    Click(*noEndsButton);
    EXPECT_EQ(noEndsButton->GetLook(), Core::UI_LOOK_PRESS_END);
    EXPECT_EQ(Track(noEndsButton->GetAnimation()), "press_begin");
    EXPECT_EQ(noEndsButton->GetSpeed(), -1);
    EXPECT_FLOAT_EQ(noEndsButton->GetTime(), 1.2f);

    // A steady track shorter than 0.025 s does not run.
    auto shortButton = Button("Short");
    EXPECT_EQ(shortButton->GetLook(), Core::UI_LOOK_APPEAR) << "played on the normal track";
    // The 0.02 s track still plays through once as appear; the limit stops only the steady look
    // that follows, which stays at the track's start, 1.0.
    RunLook(*shortButton);
    EXPECT_EQ(shortButton->GetLook(), Core::UI_LOOK_NORMAL);
    EXPECT_EQ(shortButton->GetSpeed(), 0);
    shortButton->Update(100);
    EXPECT_FLOAT_EQ(shortButton->GetTime(), 1.0f);
    // A look without its track and its fallback's freezes on what was shown.
    shortButton->m_state = UI_STATE_ACTIVE;
    shortButton->OnFocusChanged();
    EXPECT_EQ(shortButton->GetLook(), Core::UI_LOOK_HOVER_BEGIN);
    EXPECT_EQ(shortButton->GetSpeed(), 0);
    EXPECT_EQ(Track(shortButton->GetAnimation()), "normal");
    EXPECT_FLOAT_EQ(shortButton->GetTime(), 1.0f);

    // A window in state 0 plays "ignore" and takes no input.
    auto idle = std::make_unique<UINewAnimSwitch>();
    // Set before Load, which already picks the first look.
    idle->m_state = UI_STATE_IGNORE;
    idle->Load(kLayoutFile, "Idle");
    EXPECT_EQ(Track(idle->GetAnimation()), "ignore");
    // Raising the state afterwards does not leave the ignore look, so the press is still refused.
    idle->m_state = UI_STATE_ACTIVE;
    EXPECT_EQ(idle->OnPress(UI_KEY_ENTER, 0), 0);

    // The wait: nothing drawn for 0.5 s, then appear.
    auto late = Button("Late");
    cAlphaProbe* probe = new cAlphaProbe();
    late->AddChild(probe);
    late->SetFocus(0, 0); // AddChild moved the focus field: switch state 0 again
    late->m_focus = 0;
    EXPECT_EQ(late->GetLook(), Core::UI_LOOK_WAIT);
    // 19 steps are 475 ms, just short of the 500 ms wait. The 20th reaches it, and the draw after
    // that is the first to get to the child.
    for (int i = 0; i < 19; ++i) {
        late->Update(25);
        late->Draw();
    }
    EXPECT_TRUE(probe->alphas.empty());
    EXPECT_EQ(late->GetLook(), Core::UI_LOOK_WAIT);
    late->Update(25);
    EXPECT_EQ(late->GetLook(), Core::UI_LOOK_APPEAR);
    late->Draw();
    EXPECT_EQ(probe->alphas.size(), 1u);
}

TEST_F(NewAnimTest, DeafLooksIgnoreInput)
{
    Timing("data/anim/full.anm2", kFullLooks);
    Layout("[Full]\nstage=1\nanim=data/anim/full.anm2\n");
    auto button = Button("Full");
    // Trigger numbers start a look directly: 0 the wait, 2 the disappearing, 4 the ignored look.
    struct Case {
        int trigger; // -1: as loaded (appear)
        int look;
    } cases[] = {{-1, Core::UI_LOOK_APPEAR}, {0, Core::UI_LOOK_WAIT},
                 {2, Core::UI_LOOK_DISAPPEAR}, {4, Core::UI_LOOK_IGNORE}};
    for (const Case& c : cases) {
        button = Button("Full");
        if (c.trigger >= 0)
            button->Trigger(c.trigger, 0, 0);
        ASSERT_EQ(button->GetLook(), c.look);
        button->m_state = UI_STATE_ACTIVE;
        EXPECT_EQ(button->OnPress(UI_KEY_ENTER, 0), 0) << c.look;
        EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
        // The pressed state is forced, as the refused press did not set it. A release that is
        // ignored must leave it as it is.
        button->m_state = UI_STATE_PRESS;
        EXPECT_EQ(button->OnRelease(UI_KEY_ENTER, 0), 0) << c.look;
        EXPECT_EQ(button->GetState(), UI_STATE_PRESS);
        button->m_state = UI_STATE_ACTIVE;
        button->OnFocusChanged();
        EXPECT_EQ(button->GetLook(), c.look) << "no hover";
    }
    // The button is still in the ignore look of the last case.
    EXPECT_EQ(button->OnChar('a', 0), 0);
    EXPECT_EQ(button->OnMouseMove(0, 0), 0);
    EXPECT_EQ(button->OnWheel(1.0f, 120, 0), 0);
}

TEST_F(NewAnimTest, DisappearWithoutTrackFadesTheButtonAndItsChildren)
{
    Timing("data/anim/plain.anm2", {{"normal", "", "", 0.0f, 0.5f}});
    Layout("[Btn]\nstage=1\nanim=data/anim/plain.anm2\n");
    auto button = Button("Btn");
    cAlphaProbe* probe = new cAlphaProbe();
    button->AddChild(probe);
    // AddChild moved the focus field, which holds the switch state, so it is set back to 0.
    button->m_focus = 0;
    EXPECT_EQ(button->Trigger(2, 0, 0), 0);
    EXPECT_TRUE(button->IsFadingOut());
    // 100 ms take the alpha to a half, so the whole fade lasts 200 ms: 0.5 x 255 is 127.5, cut to
    // 127. The second 100 ms finish it.
    button->Update(100);
    button->Draw();
    ASSERT_EQ(probe->alphas.size(), 1u);
    EXPECT_EQ(probe->alphas[0], 127) << "(1 - 0.5) x 255";
    EXPECT_EQ(probe->GetColor() >> 24, 255u) << "opaque again after the draw";
    EXPECT_FALSE(button->IsHidden());
    button->Update(100);
    EXPECT_TRUE(button->IsHidden());
    // A hidden button draws no children, so the list keeps its one entry.
    button->Draw();
    EXPECT_EQ(probe->alphas.size(), 1u);
}

TEST_F(NewAnimTest, MoveByMovesTheAnimationWithTheWindow)
{
    sAnm2Node root;
    root.name = "root";
    Anm2("data/anim/drawn.anm2", root, {{"normal", "", "", 0.0f, 0.5f}});
    // animX and animY are a position of their own and not an offset from x and y: 120 + 10 gives
    // 130, where an offset would give 230.
    Layout("[Btn]\nstage=1\nx=100\ny=40\nanimX=120\nanimY=60\nanim=data/anim/drawn.anm2\n");
    auto button = Button("Btn");
    EXPECT_EQ(button->MoveBy(10, 5), 0);
    EXPECT_EQ(button->m_x, 110);
    EXPECT_EQ(button->m_y, 45);
    button->Draw();
    const N_Animation* anim = button->GetAnimation();
    EXPECT_FLOAT_EQ(anim->m_inheritedPosition[0], 130.0f);
    EXPECT_FLOAT_EQ(anim->m_inheritedPosition[1], 65.0f);
}

TEST_F(NewAnimTest, NodeButtonsOfTheDemoData)
{
    // NBtn has no statesCount, so it takes the name without a prefix although 1_normal and
    // 2_normal are there.
    Timing("data/anim/ui/button.anm2", {{"normal", "", "", 0.0f, 0.5f},
                                        {"1_normal", "", "", 0.0f, 0.5f},
                                        {"2_normal", "", "", 0.5f, 1.0f}});
    // There is no normal track to fall back on, so Deaf stays in appear, and that look takes no
    // press.
    Timing("data/anim/ui/none.anm2", {{"other", "", "", 0.0f, 0.5f}});
    Layout("[Main]\n"
           "[NBtn]\ntype=newAnimBtn\nstage=1\nx=10\ny=10\nxs=100\nys=40\n"
           "anim=data/anim/ui/button.anm2\nanimationDirectory=data/anim/ui/\n"
           "[Deaf]\ntype=newAnimBtn\nstage=1\nx=10\ny=60\nxs=100\nys=40\n"
           "anim=data/anim/ui/none.anm2\nanimationDirectory=data/anim/ui/\n");
    UIWnd screen;
    auto* good = static_cast<UINewAnimSwitch*>(screen.AddChild(Button("NBtn").release()));
    auto* deaf = static_cast<UINewAnimSwitch*>(screen.AddChild(Button("Deaf").release()));
    EXPECT_EQ(good->GetLook(), Core::UI_LOOK_APPEAR);
    EXPECT_EQ(Track(good->GetAnimation()), "normal");
    for (int i = 0; i < 40; ++i)
        screen.Update(25);
    EXPECT_EQ(good->GetLook(), Core::UI_LOOK_NORMAL);
    EXPECT_EQ(deaf->GetLook(), Core::UI_LOOK_APPEAR) << "never leaves appear";

    for (auto* button : {good, deaf}) {
        const int x = button->m_x + 5, y = button->m_y + 5;
        screen.TrackMouse(uiMakePoint(x, y));
        EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
        // The mouse makes both buttons active, as tracking goes by the state and not by the look;
        // only the press tells them apart.
        const int pressed = screen.OnPress(UI_MOUSE_LEFT, uiMakePoint(x, y));
        EXPECT_EQ(pressed, button == good ? 1 : 0);
        EXPECT_EQ(button->GetState(), button == good ? UI_STATE_PRESS : UI_STATE_ACTIVE);
    }
}

TEST_F(NewAnimTest, ActsFollowTheSeededDrawAndReportTheirEnds)
{
    Timing("data/anim/acts.anm2", {{"all", "", "", 0.0f, 4.0f}});
    // Act times are in milliseconds, and a start left out counts as 0. Act 0 repeats, act 1
    // follows it in about actPercent of the cases, and act 2 answers a report.
    Layout("[Acts]\nanim=data/anim/acts.anm2\nact_start0=0\nact_end0=2000\n"
           "act_start1=2000\nact_end1=3000\nactPercent=30\n"
           "[React]\nanim=data/anim/acts.anm2\nact_end0=2000\nact_start2=3000\nact_end2=4000\n"
           "[Back]\nanim=data/anim/acts.anm2\nact_end0=4000\nact_start2=3000\nact_end2=1000\n"
           "[Once]\nanim=data/anim/acts.anm2\nact_end0=1000\nisLoop=0\n");
    Random::Init(1234);
    cCountedWnd parent("parent");
    auto* wnd = static_cast<UINewAnimWnd*>(parent.AddChild(Anim("Acts").release()));
    int occasional = 0, ends = 0;
    for (int run = 0; run < 100; ++run) {
        ASSERT_EQ(wnd->GetAct(), 0);
        // Stepping a copy of the generator's state foretells the draw without using it up, so the
        // window gets the same number when act 0 ends.
        uint32_t copy = Random::gGameState;
        const int r = static_cast<int>(Random::Step(copy));
        // The number is scaled to 0 to 100 and rounded before it is compared: 9600 gives 29, which
        // is below 30 and starts act 1, while 9830 gives 30 and act 0 plays again.
        const int draw = static_cast<int>(std::lrint(100.0f * (static_cast<float>(r) / 32767.0f)));
        RunAct(*wnd, parent);
        ++ends;
        EXPECT_EQ(wnd->GetAct(), draw < 30 ? 1 : 0) << "run " << run << " draw " << draw;
        EXPECT_FLOAT_EQ(wnd->GetTime(), wnd->GetActStart());
        if (wnd->GetAct() == 1) {
            ++occasional;
            EXPECT_FLOAT_EQ(wnd->GetTime(), 2.0f);
            // Act 1 goes back to act 0, which the ASSERT at the top of the next run relies on, and
            // its end is reported as well.
            RunAct(*wnd, parent);
            ++ends;
        }
    }
    EXPECT_GT(occasional, 15);
    EXPECT_LT(occasional, 45);
    EXPECT_EQ(static_cast<int>(parent.commands.size()), ends) << "every act end reported";

    // A report to the window plays act 2; it is passed on to the parent.
    auto* react = static_cast<UINewAnimWnd*>(parent.AddChild(Anim("React").release()));
    // Half a second into act 0, the report breaks the act off at once instead of waiting for its
    // end.
    react->Update(500);
    react->OnCommand(react);
    EXPECT_EQ(react->GetAct(), 2);
    EXPECT_FLOAT_EQ(react->GetTime(), 3.0f);
    RunAct(*react, parent);
    EXPECT_EQ(react->GetAct(), 0);
    EXPECT_FLOAT_EQ(react->GetTime(), 0.0f);
    wnd->OnCommand(wnd);
    EXPECT_EQ(wnd->GetAct(), 0) << "no act 2";

    // An act whose end lies before its start plays backwards.
    auto* back = static_cast<UINewAnimWnd*>(parent.AddChild(Anim("Back").release()));
    back->OnCommand(back);
    EXPECT_EQ(back->GetActDirection(), -1);
    EXPECT_FLOAT_EQ(back->GetTime(), 3.0f);
    // From 3.0 the clock runs down: 1.5 s leave it at 1.5, still inside the act, and another 0.5 s
    // reach the end at 1.0.
    back->Update(1500);
    EXPECT_FLOAT_EQ(back->GetTime(), 1.5f);
    EXPECT_EQ(back->GetAct(), 2);
    back->Update(500);
    EXPECT_EQ(back->GetAct(), 0) << "ended at 1 s";

    // Without isLoop the window stops after its first act; a single track stops at its end.
    const size_t reported = parent.commands.size();
    auto* once = static_cast<UINewAnimWnd*>(parent.AddChild(Anim("Once").release()));
    RunAct(*once, parent);
    EXPECT_TRUE(once->IsStopped());
    // The end may be passed or missed by part of a step, so the tolerance of 0.03 s is a little
    // more than one step of 0.025 s.
    EXPECT_NEAR(once->GetTime(), 1.0f, 0.03f) << "the time stays where the act ended";
    once->Update(25);
    EXPECT_NEAR(once->GetTime(), 1.0f, 0.03f);
    EXPECT_EQ(parent.commands.size(), reported + 1);
    once->PlayTrackOnce("all");
    EXPECT_FALSE(once->IsStopped());
    EXPECT_FLOAT_EQ(once->GetTime(), 0.0f);
    // 200 steps are 5 s for a track of 4 s; the time is held at the track's end and, unlike that
    // of an act, is exact.
    for (int i = 0; i < 200; ++i)
        once->Update(25);
    EXPECT_TRUE(once->IsStopped());
    EXPECT_FLOAT_EQ(once->GetTime(), 4.0f);
    EXPECT_EQ(parent.commands.size(), reported + 1) << "a single track reports nothing";
}

// The pull driver is never asked for samples here, so a started sound keeps counting as playing
// until the window stops it.
class NewAnimSoundTest : public NewAnimTest {
protected:
    void SetUp() override
    {
        NewAnimTest::SetUp();
        osClockSetManual(true);
        sndSetDriver(SND_DRIVER_PULL, false);
        sndInit();
        ASSERT_NE(sndGetDevice(), nullptr);
        work.Write("data/snd/tick.wav",
                   makeWav(1, 44100, 16, pcm16(std::vector<int16_t>(44100, 1000))));
    }
    void TearDown() override
    {
        // The window lets go of its sounds before the sound system shuts down; that is why it is a
        // fixture member and not a local of the test.
        wnd.reset();
        sndDone();
        sndSetDriver(SND_DRIVER_SDL, true);
        osClockSetManual(false);
        NewAnimTest::TearDown();
    }
    std::unique_ptr<UINewAnimWnd> wnd;
};

TEST_F(NewAnimSoundTest, SoundKeysFireOncePerPassAndAgainAfterARestart)
{
    sAnm2Node root;
    root.name = "root";
    root.channelCount = 0;
    sAnm2Node sound;
    sound.name = "click";
    sound.kind = 1;
    sound.channelCount = 10;
    for (float time : {0.0f, 0.5f}) {
        sAnm2Key key;
        key.time = time;
        key.text = "data/snd/tick.wav";
        sound.keys[9].push_back(key);
    }
    root.children.push_back(sound);
    // No play list is needed: the act's own times, 0 to 1 s, drive the node.
    Anm2("data/anim/sound.anm2", root, {});
    Layout("[Snd]\nanim=data/anim/sound.anm2\nact_end0=1000\n");
    wnd = Anim("Snd");
    N_Animation* node = wnd->GetAnimation()->FindNode("click");
    ASSERT_NE(node, nullptr);

    // Playing sounds (none ends: nothing is mixed) after each frame of a pass.
    auto pass = [&] {
        std::vector<int> counts;
        // Drawing comes first, so the first count belongs to time 0. The loop ends when Update
        // reaches the act's end and act 0 starts over at time 0.
        do {
            wnd->Draw();
            counts.push_back(node->m_sounds.Count());
            wnd->Update(25);
        } while (wnd->GetTime() > 0.0f);
        return counts;
    };
    for (int run = 0; run < 2; ++run) {
        const std::vector<int> counts = pass();
        ASSERT_GE(counts.size(), 40u); // 1 s in 25 ms steps (the sum may fall short of 1 s)
        ASSERT_LE(counts.size(), 41u);
        EXPECT_EQ(counts.front(), 1) << "the key at 0 fires at time 0";
        // 0.5 s is 20 steps of 25 ms, so the second sound shows at index 20, or at 21 if the
        // summed steps fall just short.
        const auto second = std::find(counts.begin(), counts.end(), 2) - counts.begin();
        EXPECT_GE(second, 20) << "the key at 0.5 s";
        EXPECT_LE(second, 21);
        EXPECT_TRUE(std::all_of(counts.begin() + second, counts.end(), [](int c) { return c == 2; }))
            << "once per pass";
        EXPECT_EQ(node->m_sounds.Count(), 0) << "stopped at the act's end";
    }
    // Ten frames stay below 0.25 s, so only the key at 0 has fired.
    for (int i = 0; i < 10; ++i) {
        wnd->Draw();
        wnd->Update(25);
    }
    EXPECT_EQ(node->m_sounds.Count(), 1);
    wnd->Restart();
    EXPECT_EQ(node->m_sounds.Count(), 0);
    wnd->Draw();
    EXPECT_EQ(node->m_sounds.Count(), 1) << "time 0 counts from -1 again";
}

} // namespace
