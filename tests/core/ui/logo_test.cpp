// The logo chain: one screen per section of the logo file, skipped by a press, faded out after
// its show time, ended by a section that makes no window; its sound.
#include "coreUiTestKit.h"

#include "core/ui/UIFade.h"
#include "core/ui/UILogo.h"
#include "core/util/gameScreen.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"

#include <string>

namespace {

// Kept at namespace scope because the opener lambda below captures nothing; SetUp zeroes it since
// it outlives a test.
int gOpened = 0;

class Logo : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        gameSetScreenValues(1024, 768, 0);
        gOpened = 0;
        UILogo::SetApplicationLoadingOpener([] {
            ++gOpened;
            uiSwitchScreen(new cCountedWnd("Loading"), false);
        });
        root = new cCountedWnd("Root");
        uiRootWnd = root;
    }
    void TearDown() override
    {
        delete uiRootWnd;
        UILogo::SetApplicationLoadingOpener(nullptr);
        gameSetScreenValues(1024, 768, 0);
        CoreUiTest::TearDown();
    }
    void LogoFile(const std::string& text)
    {
        iniFreeAll();
        work.Write(UILogo::kFile, "\xEF\xBB\xBF" + text);
    }
    UILogo* Shown() { return dynamic_cast<UILogo*>(root->ChildAt(0)); }
    // The name of the logo window the shown screen holds ("" for none, "-" for no logo screen).
    std::string ShownLogo()
    {
        UILogo* logo = Shown();
        if (!logo)
            return "-";
        // Child 0 is the fade veil and child 1, if the section made a window, the logo.
        UIWnd* window = logo->ChildAt(1);
        return window ? window->GetName() : "";
    }
    // One 25 ms step as the game frame runs it: update, draw, retired windows deleted.
    void Step()
    {
        // A replaced screen is only retired at first, since the switch can come from inside its
        // own update; it is deleted between the calls, when none of its methods is running.
        root->Update(25);
        uiDeleteRetiredWindows();
        root->Draw();
        uiDeleteRetiredWindows();
    }
    cCountedWnd* root = nullptr;
};

// Section indexes count Main as well: A is 0, Main 1 and B 2. Main has no type and makes no
// window, so the chain stops there and B is reached only by its index.
constexpr const char* kChain = "[A]\ntype=sprite\nshow_time=1000\n"
                               "[Main]\nx=0\ny=0\nxs=1024\nys=768\n"
                               "[B]\ntype=sprite\nshow_time=1000\n";

TEST_F(Logo, EachScreenShowsTheSectionOfItsIndex)
{
    LogoFile(kChain);
    // Main gives no show_time and gets the default of 7000; past the last section, at 3 and 40,
    // the time is 0.
    const struct {
        int index;
        const char* window;
        int showTime;
    } cases[] = {{0, "A", 1000}, {1, "", 7000}, {2, "B", 1000}, {3, "", 0}, {40, "", 0}};
    for (const auto& c : cases) {
        UILogo* logo = UILogo::Create(c.index);
        EXPECT_EQ(logo->m_logoIndex, c.index);
        EXPECT_STREQ(logo->ChildAt(0)->GetName(), "Fade");
        UIWnd* window = logo->ChildAt(1);
        EXPECT_EQ(window ? std::string(window->GetName()) : "", c.window) << c.index;
        EXPECT_EQ(logo->m_showTime, c.showTime) << c.index;
        EXPECT_STREQ(logo->GetName(), "Main") << "the screen is the section Main";
        delete logo;
    }
}

TEST_F(Logo, TheChainEndsAtTheFirstSectionWithoutAWindow)
{
    LogoFile(kChain);
    uiSwitchScreen(UILogo::Create(0), false);
    std::vector<std::string> shown;
    // The bound of 200 steps, 5 s, ends the loop if the loading never opens. The name is noted
    // before each step and only when it changes, and the loop stops once the loading opens, so the
    // dash for no logo screen never gets in.
    for (int step = 0; step < 200 && gOpened == 0; ++step) {
        if (shown.empty() || shown.back() != ShownLogo())
            shown.push_back(ShownLogo());
        Step();
    }
    EXPECT_EQ(gOpened, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", ""})) << "B is never shown";
    EXPECT_STREQ(root->ChildAt(0)->GetName(), "Loading");
    EXPECT_EQ(root->GetChildCount(), 1);
    Step();
    EXPECT_EQ(gOpened, 1);
}

TEST_F(Logo, AnIndexPastTheLastSectionOpensTheLoadingAtItsFirstUpdate)
{
    LogoFile(kChain);
    uiSwitchScreen(UILogo::Create(3), false);
    EXPECT_EQ(root->Update(25), 1);
    EXPECT_EQ(gOpened, 1);
    uiDeleteRetiredWindows();
    EXPECT_STREQ(root->ChildAt(0)->GetName(), "Loading");
}

TEST_F(Logo, APressDuringTheFadeInSkipsToTheNextLogoAtOnce)
{
    LogoFile("[A]\ntype=sprite\n[B]\ntype=sprite\n[Main]\n");
    uiSwitchScreen(UILogo::Create(0), false);
    Step();
    ASSERT_EQ(Shown()->m_screenState, 0);
    EXPECT_EQ(uiRoutePress(32, 0), 1);
    EXPECT_EQ(ShownLogo(), "B") << "no fade-out first";
    EXPECT_EQ(Shown()->m_screenState, 0);
    uiDeleteRetiredWindows();
    EXPECT_EQ(uiRoutePress(1, uiMakePoint(5, 5)), 1) << "a mouse button too";
    EXPECT_EQ(ShownLogo(), "");
    uiDeleteRetiredWindows();
}

TEST_F(Logo, WithoutShowTimeTheFadeOutStartsSevenSecondsAfterCreation)
{
    LogoFile("[A]\ntype=sprite\n[Main]\n");
    uiSwitchScreen(UILogo::Create(0), false);
    UILogo* logo = Shown();
    EXPECT_EQ(logo->m_showTime, 7000);
    int fadeOutAt = -1;
    // 300 steps are 7500 ms. The time must exceed 7000: step 280 stands at exactly 7000 and does
    // not start the fade, step 281 at 7025 does.
    for (int step = 1; step <= 300 && fadeOutAt < 0; ++step) {
        Step();
        if (logo->m_screenState == 2)
            fadeOutAt = logo->m_time;
    }
    EXPECT_EQ(fadeOutAt, 7025) << "the fade-in counts: past 7000 ms of the screen's time";
    auto* veil = dynamic_cast<Core::UIFade*>(logo->FindChild("Fade"));
    ASSERT_NE(veil, nullptr);
    EXPECT_FLOAT_EQ(veil->m_alpha.end, 255.0f) << "fading to black";
}

TEST_F(Logo, TheLogoStandsInTheMiddleOfAWideScreen)
{
    // 171 is (1366 - 1024) / 2. The screen and its logo both stand at 171, so the offset is added
    // once and not again for the child, while the veil keeps to the full width.
    gameSetScreenValues(1366, 768, 171);
    LogoFile("[Logo1]\ntype=sprite\nx=0\ny=0\nxs=1024\nys=768\n[Main]\nx=0\ny=0\nxs=1024\n");
    UILogo* logo = UILogo::Create(0);
    EXPECT_EQ(logo->m_x, 171);
    EXPECT_EQ(logo->ChildAt(0)->m_x, 0) << "the veil covers x 0 to 1365";
    EXPECT_EQ(logo->ChildAt(0)->m_xs, 1366);
    EXPECT_EQ(logo->ChildAt(1)->m_x, 171);
    delete logo;
}

// A mono 16-bit WAV of a loud square wave.
std::string SquareWav(int samples)
{
    // Appends the low byte first, as WAV fields are stored.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string data;
    // The sign flips every 50 samples between -16384 (0xC000) and 16384 (0x4000), so one period is
    // 100 samples, about 220 Hz at 22050 samples a second.
    for (int i = 0; i < samples; ++i)
        le(data, (i / 50) % 2 ? 0x4000u : 0xC000u, 2);
    std::string wav = "RIFF";
    // The size counts everything after this field: the 44 byte header less its first 8, plus the
    // samples.
    le(wav, static_cast<uint32_t>(36 + data.size()), 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);
    le(wav, 1, 2);
    le(wav, 22050, 4);
    le(wav, 44100, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, static_cast<uint32_t>(data.size()), 4);
    return wav + data;
}

TEST_F(Logo, TheLogoSoundStopsWhenItsScreenIsDeleted)
{
    // With the pull driver and nothing asking for samples, the jingle does not run out by itself,
    // so its end below comes from the deletion.
    sndSetDriver(SND_DRIVER_PULL, false);
    sndInit();
    work.Write("jingle.wav", SquareWav(22050 * 5));
    work.Write("logo.snd.ini", "\xEF\xBB\xBF[main]\n[Jingle]\nsound=jingle.wav\n");
    sndLoadScript("logo.snd.ini");
    LogoFile("[A]\ntype=sprite\nsound=Jingle\n[B]\ntype=sprite\nsound=NoSuchSound\n[Main]\n");
    uiSwitchScreen(UILogo::Create(0), false);
    sSound* jingle = Shown()->m_sound;
    ASSERT_NE(jingle, nullptr);
    EXPECT_TRUE(sndIsPlaying(jingle));
    uiRoutePress(32, 0);
    EXPECT_TRUE(sndIsPlaying(jingle)) << "its screen is retired, not yet deleted";
    uiDeleteRetiredWindows();
    EXPECT_FALSE(sndIsPlaying(jingle));
    EXPECT_EQ(Shown()->m_sound, nullptr) << "an unknown sound plays nothing";
    // The last screen is deleted before the script is unloaded and the sound system is shut down.
    uiSwitchScreen(nullptr, false);
    uiDeleteRetiredWindows();
    sndUnloadScript("logo.snd.ini");
    sndDone();
    sndSetDriver(SND_DRIVER_SDL, true);
}

} // namespace
