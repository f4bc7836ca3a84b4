// White texts on the demo's panels stand readable: each text's letters, drawn on the capturing
// recorder, against the frame drawn without them (put together from the captured draws), have a
// contrast ratio of at least 3 on nearly every letter pixel. The main menu's change-player line
// over the sky and the cloud, the name entry's title, the collection screen's texts for a found
// item, and the promotion list's title, which stands on the sky clear of its clouds.
#include "menuTestKit.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/uiApi.h"
#include "game/menu/UICollectionMenu.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIPromoMenu.h"
#include "game/model/cPlayerList.h"
#include "support/rdCapturedFrame.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Menu::UIMainMenu;

constexpr float kReadableRatio = 3.0f;
constexpr float kReadableShare = 0.9f; // of the letter pixels (the edges blend into the panel)
constexpr int kReachSteps = 1500;
constexpr float kWhite = 0.9f; // each channel at least: a cloud, not the sky

// The capturing device is made by the first graphics start of the process: a suite of its own.
class TextContrast : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        rdUseDrawCapture();
    }
    void TearDown() override
    {
        rdCaptureTexels() = false;
        rdCapturedDraws().clear();
        rdSetSystemFactory(nullptr);
        MenuTest::TearDown();
    }
    UIMainMenu* Reach(bool withPlayer)
    {
        if (withPlayer) {
            StorePlayer(u"Ann");
        }
        if (!LaunchOnDemoData(""))
            return nullptr;
        UIMainMenu* menu = StepUntil<UIMainMenu>(kReachSteps);
        return menu && StepUntilShown(menu) ? menu : nullptr;
    }
    // The share of the text's letter pixels that stand out from the frame behind them; the
    // frame behind is drawn by drawBehind with the text hidden.
    struct sReading {
        int letters = 0, readable = 0;
        int overWhite = 0; // letter pixels over a white (a cloud's) pixel of the frame behind
        float Share() const { return letters ? float(readable) / float(letters) : 0.0f; }
    };
    static sReading Read(UIWnd* text, const std::function<void()>& drawBehind)
    {
        rdCaptureTexels() = true; // only here: copying every texture slows the steps before
        rdCapturedDraws().clear();
        if (grBeginScene()) {
            text->Draw();
            grEndScene();
        }
        const std::vector<sCapturedDraw> letters = rdCapturedDraws();
        text->SetHidden(true);
        rdCapturedDraws().clear();
        drawBehind();
        text->SetHidden(false);
        cCapturedFrame behind(gameScreenWidth(), gameScreenHeight());
        behind.Draw(rdCapturedDraws());
        rdCapturedDraws().clear();
        rdCaptureTexels() = false;

        sReading reading;
        for (const sCapturedDraw& draw : letters)
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
                const sCapturedVertex& a = draw.vertices[i];
                const sCapturedVertex& d = draw.vertices[i + 3];
                for (int y = int(std::min(a.y, d.y)); y < int(std::max(a.y, d.y)) + 1; ++y)
                    for (int x = int(std::min(a.x, d.x)); x < int(std::max(a.x, d.x)) + 1; ++x) {
                        if (x < 0 || y < 0 || x >= behind.Width() || y >= behind.Height())
                            continue;
                        const sFramePixel letter = cCapturedFrame::Source(draw, a, d, x, y);
                        if (letter.a < 0.5f)
                            continue;
                        ++reading.letters;
                        const sFramePixel& back = behind.At(x, y);
                        reading.readable += rdContrastRatio(letter, back) >= kReadableRatio;
                        reading.overWhite += std::min({back.r, back.g, back.b}) >= kWhite;
                    }
            }
        return reading;
    }
    void DrawFrame() { Step(); }
};

TEST_F(TextContrast, TheChangePlayerLineStandsOutFromTheSkyAndTheCloud)
{
    UIMainMenu* menu = Reach(true);
    ASSERT_NE(menu, nullptr);
    UIWnd* pad = menu->FindChild("PlayerPad");
    ASSERT_NE(pad, nullptr);
    UIWnd* line = pad->FindChild("ChangePlayerText");
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->IsHidden()) << "a player is chosen";
    const sReading reading = Read(line, [this] { DrawFrame(); });
    EXPECT_GT(reading.letters, 200) << "the line is drawn";
    EXPECT_GE(reading.Share(), kReadableShare) << reading.readable << " of " << reading.letters;
}

TEST_F(TextContrast, TheNameEntrysTitleStandsOutFromItsPanel)
{
    UIMainMenu* menu = Reach(false);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntilTrue(
        [menu] { return menu->dialog.Get() && menu->dialog.Get()->state == Menu::DialogShown; }, 60));
    UIWnd* title = menu->dialog.Get()->FindChild("Str");
    ASSERT_NE(title, nullptr);
    const sReading reading = Read(title, [this] { DrawFrame(); });
    EXPECT_GT(reading.letters, 200) << "the title is drawn";
    EXPECT_GE(reading.Share(), kReadableShare) << reading.readable << " of " << reading.letters;
}

TEST_F(TextContrast, TheFoundItemsTitleAndHintStandOutFromThePage)
{
    ASSERT_NE(Reach(true), nullptr);
    auto* screen = new Menu::UICollectionMenu();
    UIWnd owner;
    owner.UIWnd::AddChild(screen);
    screen->Load(Menu::kCollectionMenuFile, "Main");
    screen->SetItem(0);
    screen->Restart();
    for (int ms = 0; ms <= Menu::kCollectionRevealMs; ms += 25)
        screen->Update(25);
    const auto drawScreen = [screen] {
        if (grBeginScene()) {
            screen->Draw();
            grEndScene();
        }
    };
    for (UIWnd* text : {screen->titles[0], screen->hints[0]}) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->GetName());
        const sReading reading = Read(text, drawScreen);
        EXPECT_GT(reading.letters, 100) << "the text is drawn";
        EXPECT_GE(reading.Share(), kReadableShare) << reading.readable << " of " << reading.letters;
    }
}

TEST_F(TextContrast, TheMoreGamesTitleStandsOnTheSkyClearOfTheClouds)
{
    ASSERT_NE(Reach(true), nullptr);
    auto* promo = Menu::UIPromoMenu::Create();
    UIWnd owner;
    owner.UIWnd::AddChild(promo);
    for (int ms = 0; ms < 1500; ms += 25)
        promo->Update(25);
    UIWnd* title = promo->FindChild("Text");
    ASSERT_NE(title, nullptr);
    const sReading reading = Read(title, [promo] {
        if (grBeginScene()) {
            promo->Draw();
            grEndScene();
        }
    });
    EXPECT_GT(reading.letters, 200) << "the title is drawn";
    EXPECT_EQ(reading.overWhite, 0) << "letter pixels over a cloud";
    EXPECT_GE(reading.Share(), kReadableShare) << reading.readable << " of " << reading.letters;
}

} // namespace
