// The lose screen.
#include "game/interface/UILoseScreen.h"
#include "game/interface/UILevelStatistics.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"
#include "engine/config/locText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Shows a phrase with the player's name and passes the chosen button on. Load creates the
// children, and Show unhides the window, restarts them and picks the phrase. Enter and the buttons
// both end in OnCommand, which hides the window and hands the button to the parent. While hidden,
// the input, update and draw methods return 0 at once.
constexpr int kLoseKeyEnter = 13;

bool loseIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

// The UTF-8 text cut to at most max bytes at a whole character.
std::string loseCutUtf8(std::string text, size_t max)
{
    if (text.size() <= max)
        return text;
    // The text is longer than max here, so text[cut] is a valid byte. Stepping back over
    // continuation bytes finds the start of a character: for "abcdé" (6 bytes) and max 5, cut goes
    // from 5 to 4 and "abcd" remains.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u)
        --cut;
    text.resize(cut);
    return text;
}

} // namespace

namespace Interface {

std::string loseScreenPhrase(const char* phrase, const char* playerName)
{
    std::string text = phrase ? phrase : "";
    const size_t at = text.find("%s");
    // Only the first "%s" is replaced, and by plain text replacement, so other percent signs in
    // the phrase or the name stay as they are.
    if (at != std::string::npos)
        text.replace(at, 2, playerName ? playerName : "");
    return text;
}

UILoseScreen* UILoseScreen::Create()
{
    auto* screen = new UILoseScreen();
    screen->Load(kFile, "Main");
    return screen;
}

void UILoseScreen::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    for (const char* name :
         {UILevelStatistics::kOkChild, UILevelStatistics::kRestartChild, "text", "Frame"})
        uiCreateChildFromIni(this, file, name, true);
    SetName(kName);
    MoveBy(gameSideOffset(), 0);
}

void UILoseScreen::Show(const char* playerName)
{
    SetHidden(false);
    Restart();
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        child->Restart();
    const float r = Random::getf(1.0f, false);
    // Rounds to the nearest whole number: r 0.6 gives 1.2, so n is 1 and the key ends in PHRASE2.
    const int n = static_cast<int>(std::lround(r * 2.0f));
    char key[48];
    std::snprintf(key, sizeof(key), "#INTERFACE_LOSE_PHRASE%d", n + 1);
    UIWnd* text = FindChild("text");
    if (!text || !playerName)
        return;
    const std::string phrase = loseScreenPhrase(locGetTextUtf8(key, ""), playerName);
    // The cut comes after the name is inserted, so a long name counts towards kMaxText too.
    text->SetTextUtf8(loseCutUtf8(phrase, kMaxText).c_str());
}

int UILoseScreen::OnPress(int code, int point)
{
    if (IsHidden())
        return 0;
    UIWnd* ok = FindChild(UILevelStatistics::kOkChild);
    // Enter takes the same path as the OK button, but only while that button is visible.
    if (code == kLoseKeyEnter && ok && !ok->IsHidden()) {
        ok->SetState(UI_STATE_PRESS);
        OnCommand(ok);
        return 0;
    }
    return UIWnd::OnPress(code, point);
}

int UILoseScreen::OnRelease(int code, int point)
{
    return IsHidden() ? 0 : UIWnd::OnRelease(code, point);
}

int UILoseScreen::OnMouseMove(int buttons, int point)
{
    if (IsHidden())
        return 0;
    uiTrackMouseOverChildren(this, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UILoseScreen::OnCommand(UIWnd* sender)
{
    if (IsHidden())
        return 0;
    if (loseIs(sender, UILevelStatistics::kOkChild) ||
        loseIs(sender, UILevelStatistics::kRestartChild)) {
        // Hidden state and pressedButton are set before the parent is told, so its handler already
        // finds both, and a command sent back meanwhile stops at the hidden test.
        SetHidden(true);
        pressedButton = sender;
        if (m_parent)
            m_parent->OnCommand(sender);
        return 1;
    }
    return UIWnd::OnCommand(sender);
}

int UILoseScreen::Update(int ms)
{
    return IsHidden() ? 0 : UIWnd::Update(ms);
}

int UILoseScreen::Draw()
{
    return IsHidden() ? 0 : UIWnd::Draw();
}

} // namespace Interface
