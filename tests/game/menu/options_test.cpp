// The options dialog: the sliders' snapping and the volumes they set, the check boxes, the
// cancel that puts everything back, OK that applies and saves, the keys, the dialog without a
// profile, and where the demo's slider knobs stand.
#include "dialogTestKit.h"

#include "engine/app/appMain.h"
#include "engine/config/settings.h"
#include "engine/sound/sndInternal.h"
#include "engine/ui/UIProgress2.h"
#include "game/menu/UIOptions.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "game/model/gameMain.h"

#include <filesystem>
#include <memory>

namespace {

using Menu::UIOptions;

// Section names are what FindChild looks up in the tests. Both sliders name the same [Track]
// section, and the four boxes share [Off] and [On], which hold no keys. Control positions are
// relative to [Main].
constexpr const char* kOptionsLayout =
    "[Main]\nx=212\ny=124\nxs=600\nys=520\n"
    "[Music]\ntype=progress2\nstage=1\nx=260\ny=92\nxs=300\nys=24\n0=Track\n"
    "[Sound]\ntype=progress2\nstage=1\nx=260\ny=142\nxs=300\nys=24\n0=Track\n"
    "[Tips]\ntype=switch\nstage=1\nx=48\ny=200\nxs=28\nys=28\n0=Off\n1=On\n"
    "[Fullscreen]\ntype=switch\nstage=1\nx=48\ny=250\nxs=28\nys=28\n0=Off\n1=On\n"
    "[Cursor]\ntype=switch\nstage=1\nx=48\ny=300\nxs=28\nys=28\n0=Off\n1=On\n"
    "[Voices]\ntype=switch\nstage=1\nx=48\ny=350\nxs=28\nys=28\n0=Off\n1=On\n"
    "[OptionsOk]\ntype=sprite\nstage=1\nx=48\ny=440\nxs=240\nys=48\n"
    "[OptionsCancel]\ntype=sprite\nstage=1\nx=312\ny=440\nxs=240\nys=48\n"
    "[Track]\n[Off]\n[On]\n";

// The cursor choices handed to the game cursor through the profile's hook.
std::vector<bool>& cursorSwitches()
{
    // The hook's lambda captures nothing and reaches this list through the function. The list
    // outlives each test, so SetUp empties it.
    static std::vector<bool> choices;
    return choices;
}

// Each test starts from a profile named Ann with known volumes and boxes, a windowed mode and no
// pending toggle. Tests open the dialog themselves, so they can change the profile or the window
// first.
class OptionsDialog : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        work.Write("data/menu/options.ini", kOptionsLayout);
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
        profile.SetName("Ann");
        // The fields below are set after the load, so that loaded values can't replace those the
        // tests count on.
        profile.ProfileLoad(0);
        profile.music = 0.5f;
        profile.sound = 0.6f;
        profile.tipsOn = true;
        profile.cursor = false;
        profile.voices = true;
        cursorSwitches().clear();
        gameSetProfileCursorHook([](bool on) { cursorSwitches().push_back(on); });
        appSetFullScreen(0);
        // Takes a toggle that may still be pending, so that a later check of the pending flag
        // speaks of the dialog alone.
        gameTakeFullScreenSwitch();
    }
    void TearDown() override
    {
        owner.dialog.Drop(); // its pictures go before the device
        // The hook, the window mode and the player list are global and would otherwise leak into
        // the next test.
        gameSetProfileCursorHook(nullptr);
        gameTakeFullScreenSwitch();
        appSetFullScreen(0);
        gPlayerList = cPlayerList();
        DialogTest::TearDown();
    }
    // Passing null opens the dialog without a profile. The returned pointer is for use only while
    // owner.dialog holds the dialog, that is, until Drop.
    UIOptions* Open(cProfile* forProfile)
    {
        UIOptions* options = UIOptions::Create(forProfile);
        owner.dialog.Open(options);
        return options;
    }
    // A slider dragged to the value: the press phase.
    static void Drag(UIOptions* options, const char* name, float value, int phase = UI_NOTIFY_PRESS)
    {
        // The value goes in before the notification, because OnNotify is given only the control
        // and the phase, not the number.
        UIWnd* slider = options->FindChild(name);
        slider->SetValue(value);
        options->OnNotify(slider, phase);
    }
    static void Click(UIOptions* options, const char* box, bool on)
    {
        UIWnd* child = options->FindChild(box);
        // The box is switched first, since OnCommand gets no on/off argument. The full-screen test
        // skips this helper and sends the bare command.
        Menu::optionsSetBox(child, on);
        options->OnCommand(child);
    }

    // Declared before owner, so it is destroyed after it: the dialog is given a pointer to this
    // profile and must not outlive it.
    cProfile profile;
    MenuOwner owner;
};

TEST_F(OptionsDialog, ControlsStartFromTheProfileAndTheWindow)
{
    // Set before Open, as the controls take their start from these. SetUp leaves tips and voices
    // on, so with these two lines all four boxes must show on.
    profile.cursor = true;
    appSetFullScreen(1);
    UIOptions* options = Open(&profile);
    EXPECT_FLOAT_EQ(options->FindChild("Music")->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(options->FindChild("Sound")->GetValue(), 0.6f);
    for (const char* box : {"Tips", "Fullscreen", "Cursor", "Voices"})
        EXPECT_TRUE(Menu::optionsBoxOn(options->FindChild(box))) << box;
    EXPECT_EQ(options->savedFullScreen, 1);
    // The window's 212 becomes 383, and the button's 48 inside it becomes 431: a child's m_x is a
    // screen position, not an offset in the window.
    EXPECT_EQ(options->m_x, 212 + 171);
    EXPECT_EQ(options->FindChild("OptionsOk")->m_x, 212 + 48 + 171) << "moved by the window";

    // The full-screen box follows the window at every update.
    appSetFullScreen(0);
    // The mode changed behind the dialog's back, with no command sent; Update alone has to bring
    // the box in line.
    options->Update(kMenuStep);
    EXPECT_FALSE(Menu::optionsBoxOn(options->FindChild("Fullscreen")));
}

TEST_F(OptionsDialog, SlidersSnapAtTheirEndsAndSwitchTheKindOnAndOff)
{
    UIOptions* options = Open(&profile);
    struct Case {
        // Values of 0.029 and below go to 0, and those of 0.971 and above go to 1, while 0.5 stays
        // as dragged. All cases run on one dialog, so each slider also has to leave an end it
        // snapped to.
        const char* slider;
        float dragged, stored;
    } cases[] = {{"Music", 0.02f, 0.0f}, {"Music", 0.98f, 1.0f}, {"Sound", 0.5f, 0.5f},
                 {"Sound", 0.029f, 0.0f}, {"Sound", 0.971f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.dragged));
        Drag(options, c.slider, c.dragged);
        EXPECT_FLOAT_EQ(options->FindChild(c.slider)->GetValue(), c.stored) << "written back";
    }

    Drag(options, "Music", 0.02f);
    EXPECT_FALSE(profile.isMusic);
    EXPECT_FLOAT_EQ(profile.music, 0.0f);
    // Master volume 1 is the music's and 0 the sound effects'. The snapped 0 has to reach the
    // switch, the profile and the mixer alike.
    EXPECT_FLOAT_EQ(sndMasterVolume(1), 0.0f);
    Drag(options, "Music", 0.4f);
    EXPECT_TRUE(profile.isMusic) << "raised again: on";
    // Compared with the profile's figure rather than 0.4, so this asks only that the two agree and
    // that the music is audible again.
    EXPECT_FLOAT_EQ(sndMasterVolume(1), profile.music);
    EXPECT_GT(profile.music, 0.0f);

    Drag(options, "Sound", 0.5f);
    EXPECT_TRUE(profile.isSound);
    EXPECT_FLOAT_EQ(sndMasterVolume(0), 0.5f);
}

// The demo's sliders: the knob is centred on the point of its value along the track, at both
// ends as in the middle, so that at the maximum it stands on the track's end, not past it; and
// on the track's middle line. The bar and its knob show alike while pointed at and dragged.
TEST_F(OptionsDialog, TheDemoSlidersKnobStandsOnItsValuesPointInEveryState)
{
    // The layout SetUp wrote has to make way before the dialog opens, so that the demo's own file
    // is the one read.
    std::filesystem::remove(work.Path() / "data/menu/options.ini");
    LinkDemoMenu();
    UIOptions* options = Open(&profile);
    // Indexed by the state's value; the empty entry fills index 0, which the loop below doesn't
    // visit.
    const char* const stateNames[] = {"", "normal", "pointed at", "dragged"};
    for (const char* name : {"Music", "Sound"}) {
        auto* slider = dynamic_cast<UIProgress2*>(options->FindChild(name));
        ASSERT_NE(slider, nullptr) << name;
        int left, top, right, bottom;
        slider->GetBarRect(&left, &top, &right, &bottom);
        // A wide track gives the one-unit tolerance below its meaning: on a very short one, a knob
        // stuck at one end could pass for every value.
        ASSERT_GT(right - left, 100) << name << ": the track picture's width";
        for (const int state : {UI_STATE_NORMAL, UI_STATE_ACTIVE, UI_STATE_PRESS})
            for (const float value : {0.0f, 0.5f, 1.0f}) {
                SCOPED_TRACE(std::string(name) + " " + stateNames[state] + " at " +
                             std::to_string(value));
                // The state is written straight into the slider, so no pointer has to be moved or
                // held to get each look.
                slider->m_state = static_cast<int8_t>(state);
                slider->SetValue(value);
                // Emptied for each drawing, so that the corner count and the last draw belong to
                // this state and value only.
                rdCapturedDraws().clear();
                ASSERT_TRUE(grBeginScene());
                slider->Draw();
                grEndScene();
                size_t corners = 0;
                for (const sCapturedDraw& draw : rdCapturedDraws())
                    corners += draw.vertices.size();
                // Two quads of four corners each. It also guards the lookup of the fourth corner
                // from the end.
                ASSERT_GE(corners, 8u) << "the bar and its knob are drawn";
                const std::vector<sCapturedVertex>& knob = rdCapturedDraws().back().vertices;
                const sCapturedVertex& a = knob[knob.size() - 4]; // the knob: drawn last
                const sCapturedVertex& d = knob.back();
                // The first and last corners of a quad are opposite, so their mean is its centre.
                // With a bar from 100 to 400, the knob's centre must be at 100, 250 and 400 for
                // the values 0, 0.5 and 1.
                EXPECT_NEAR((a.x + d.x) / 2.0f, left + value * float(right - left), 1.0f);
                EXPECT_NEAR((a.y + d.y) / 2.0f, (top + bottom) / 2.0f, 1.0f) << "its height";
            }
    }
}

TEST_F(OptionsDialog, SoundNotificationsWithAPhaseClick)
{
    UIOptions* options = Open(&profile);
    // Drops whatever opening the dialog may have played.
    menuPlayedSounds().clear();
    Drag(options, "Sound", 0.5f, UI_NOTIFY_DRAG);
    Drag(options, "Music", 0.5f, UI_NOTIFY_PRESS);
    // Neither a sound slider still being dragged nor a press on the music slider clicks. The sound
    // slider clicks on press and again on release, hence two entries below.
    EXPECT_TRUE(menuPlayedSounds().empty());
    Drag(options, "Sound", 0.5f, UI_NOTIFY_PRESS);
    Drag(options, "Sound", 0.5f, UI_NOTIFY_RELEASE);
    EXPECT_EQ(menuPlayedSounds(), (std::vector<std::string>{"menu_click", "menu_click"}));
}

TEST_F(OptionsDialog, CancelPutsBackWhatWasSetWhenItOpened)
{
    UIOptions* options = Open(&profile);
    Drag(options, "Music", 0.9f);
    Drag(options, "Sound", 0.1f);
    Click(options, "Tips", false);
    Click(options, "Cursor", true);
    Click(options, "Voices", false);
    EXPECT_FALSE(profile.tipsOn);
    EXPECT_TRUE(profile.cursor);
    EXPECT_FALSE(profile.voices);
    // A single entry: the Tips and Voices clicks before and after it don't reach the cursor hook.
    EXPECT_EQ(cursorSwitches(), (std::vector<bool>{true})) << "the cursor switch follows at once";

    options->OnCommand(options->FindChild("OptionsCancel"));
    EXPECT_FLOAT_EQ(profile.music, 0.5f);
    EXPECT_FLOAT_EQ(profile.sound, 0.6f);
    EXPECT_FLOAT_EQ(sndMasterVolume(1), 0.5f);
    EXPECT_FLOAT_EQ(sndMasterVolume(0), 0.6f);
    EXPECT_TRUE(profile.tipsOn);
    EXPECT_FALSE(profile.cursor);
    EXPECT_TRUE(profile.voices);
    // Cancel hands the old choice to the hook as well; restoring the profile's field alone would
    // leave the cursor on screen switched.
    EXPECT_EQ(cursorSwitches(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(gameFullScreenSwitchPending()) << "the window kept its mode";
    EXPECT_STREQ(options->answer->GetName(), "OptionsCancel");
    // The answer is known at once, but the dialog still has to close; these steps give it time to
    // do so before the owner's command is checked.
    for (int i = 0; i < 16; ++i)
        owner.dialog.Update(kMenuStep);
    EXPECT_EQ(owner.commands, (std::vector<std::string>{"OptionsCancel"}));
}

TEST_F(OptionsDialog, CancelRequestsTheToggleOnlyWhenTheWindowChangedMode)
{
    UIOptions* options = Open(&profile);
    options->OnCommand(options->FindChild("Fullscreen"));
    // Taking the request also clears it, so the one found pending at the end can only come from
    // Cancel.
    EXPECT_TRUE(gameTakeFullScreenSwitch()) << "the box asks for the toggle";
    // The dialog opened with the window mode at 0 and now finds 1; that difference is what makes
    // Cancel ask for another toggle.
    appSetFullScreen(1); // the frame carried it out
    options->OnCommand(options->FindChild("OptionsCancel"));
    EXPECT_TRUE(gameFullScreenSwitchPending()) << "back to the window";
}

TEST_F(OptionsDialog, OkAppliesSavesTheSettingsAndCloses)
{
    UIOptions* options = Open(&profile);
    Drag(options, "Music", 0.3f);
    Click(options, "Voices", false);
    cursorSwitches().clear();
    options->OnCommand(options->FindChild("OptionsOk"));
    // The cursor box was never touched, yet OK hands the profile's choice to the hook all the
    // same.
    EXPECT_EQ(cursorSwitches(), (std::vector<bool>{false})) << "applied";
    EXPECT_EQ(options->state, Menu::DialogClosing);
    // Drops the ini files held in memory, so that the values below are read from what was saved on
    // disk.
    iniFreeAll();
    const char* path = profileGetPlayersPath();
    // The section is the player's name, which also prefixes each key. The volume is stored with
    // six decimals, so the dragged 0.3 reads back as 0.300000.
    EXPECT_EQ(std::string(iniGetString(path, "Ann", "Ann_music", "")), "0.300000");
    EXPECT_EQ(std::string(iniGetString(path, "Ann", "Ann_voices", "")), "0");
}

TEST_F(OptionsDialog, EnterAndEscActOnlyWhileTheirButtonShows)
{
    struct Case {
        int key;
        const char* button;
    } cases[] = {{13, "OptionsOk"}, {27, "OptionsCancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new dialog for each key, because the first accepted key sets an answer and starts the
        // closing.
        UIOptions* options = Open(&profile);
        options->FindChild(c.button)->SetHidden(true);
        options->OnPress(c.key, 0);
        EXPECT_NE(options->state, Menu::DialogClosing) << "hidden: nothing special";
        options->FindChild(c.button)->SetHidden(false);
        options->OnPress(c.key, 0);
        ASSERT_NE(options->answer, nullptr);
        EXPECT_STREQ(options->answer->GetName(), c.button);
        // The key leaves its button looking pressed, as a click would.
        EXPECT_EQ(options->answer->GetState(), UI_STATE_PRESS);
        owner.dialog.Drop();
    }
}

TEST_F(OptionsDialog, WithoutAProfileNothingIsApplied)
{
    // A level that is neither the slider's snapped 0 nor the profile's 0.5, so a write from either
    // would show.
    sndSetMasterVolume(0.8f, 1);
    UIOptions* options = Open(nullptr);
    Drag(options, "Music", 0.02f);
    EXPECT_FLOAT_EQ(options->FindChild("Music")->GetValue(), 0.0f) << "the control moves";
    EXPECT_FLOAT_EQ(sndMasterVolume(1), 0.8f);
    Click(options, "Cursor", true);
    options->OnCommand(options->FindChild("OptionsOk"));
    // Neither the box nor OK reached the cursor hook, yet OK still closes the dialog.
    EXPECT_TRUE(cursorSwitches().empty());
    EXPECT_EQ(options->state, Menu::DialogClosing);
}

} // namespace
