// The promotion list.
#include "game/menu/UIPromoMenu.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grSprite.h"
#include "game/menu/UIDialog.h"
#include "game/menu/menuNames.h"
#include "game/model/gameMain.h"

#include <cstdio>

namespace {

// Shows a fading screen of link buttons read from INI sections, with a hint panel under the one
// the pointer is on. Load makes the buttons as children but holds the three hint windows itself,
// so the child handling does not reach them and Draw has to draw them. OnMouseMove decides which
// entry is hovered and starts a fade, Update steps that fade, and Draw turns its current value
// into the hint's alpha. Button presses arrive in OnCommand, which opens a link or starts the
// closing, and OnClosed then reports to the parent.
constexpr const char* kPromoTexts = "data/translation.ini";
constexpr int kPromoHintFade = 300;     // ms
constexpr int kPromoHintOverlap = 20;   // the hint's top sits this far above the button's bottom
constexpr int kPromoHintTextInset = 15; // and the text this far in
constexpr int kPromoHintTextNarrower = 30;
constexpr int kPromoHintTextRaise = 5;

// A child of the layout kept outside the screen's children (null when the section makes none).
std::unique_ptr<UIWnd> promoDetachedChild(UIWnd* screen, const char* file, const char* section)
{
    UIWnd* child = uiCreateChildFromIni(screen, file, section, false);
    if (!child)
        return nullptr;
    // Unlinked before the unique_ptr takes it, so the window has one owner and is not drawn or hit
    // as a child of the screen.
    uiRemoveChild(screen, child);
    child->SetHidden(true);
    return std::unique_ptr<UIWnd>(child);
}

void promoDrawHintWindow(UIWnd* window, uint32_t color)
{
    if (!window)
        return;
    window->SetColor(color);
    window->Draw();
}

} // namespace

namespace Menu {

UIPromoMenu* UIPromoMenu::Create()
{
    auto* promo = new UIPromoMenu();
    promo->Load(kPromoFile, "Main");
    promo->ShiftToScreen();
    return promo;
}

UIPromoMenu::~UIPromoMenu() = default;

// The hint window has to be made before its two texts get their widths, because both widths derive
// from it.
void UIPromoMenu::Load(const char* file, const char* section)
{
    UIMenuWithFade::Load(file, section);
    LoadEntries(gameGetPromo() == 2 ? kPromoContent2File : kPromoContentFile);
    for (const char* child : {"Text", "PromoExit", "Back"})
        uiCreateChildFromIni(this, file, child, true);
    hint = promoDetachedChild(this, file, "Hint");
    hintText = promoDetachedChild(this, file, "HintText");
    hintTitle = promoDetachedChild(this, file, "HintTextTitle");
    const int hintWidth = hint ? hint->m_xs : 0;
    if (hint)
        hint->SetState(UI_STATE_IGNORE);
    // The text starts 15 px in and is 30 px narrower, which leaves equal margins: a hint 300 wide
    // gives a text 270 wide with 15 px free on either side.
    if (hintText)
        hintText->m_xs = static_cast<int16_t>(hintWidth - kPromoHintTextNarrower);
    if (hintTitle)
        hintTitle->m_xs = static_cast<int16_t>(hintWidth);
    SetName("PromoMenu");
}

// Section numbers must run from 1 without a gap. The first section with an empty `ignore` ends the
// list, so a Content5 behind a missing Content4 is not read. The value of `ignore` does not
// matter, only that it has one.
void UIPromoMenu::LoadEntries(const char* file)
{
    for (int i = 1; i <= kPromoMaxEntries; ++i) {
        char section[24];
        std::snprintf(section, sizeof(section), "Content%d", i);
        if (!iniGetString(file, section, "ignore", "")[0])
            break;
        sPromoEntry entry;
        entry.url.Set(iniGetString(file, section, "url", ""));
        entry.title.Set(iniGetString(file, section, "title", ""));
        entry.info.Set(iniGetString(file, section, "info", ""));
        // The entry is stored even if the section yields no button. EntryOf refuses null, so such
        // an entry is never matched.
        entry.button = uiCreateChildFromIni(this, file, section, true);
        entries.push_back(entry);
    }
}

// The result points into the vector, so it holds only as long as no entry is added or removed.
// Other children, such as "PromoExit", give null.
sPromoEntry* UIPromoMenu::EntryOf(const UIWnd* button)
{
    if (!button)
        return nullptr;
    for (sPromoEntry& entry : entries)
        if (entry.button == button)
            return &entry;
    return nullptr;
}

// Update steps the fade only while its timer is running, hence the restart after each setup. A
// fade begins at the given value and not at the alpha reached so far.
void UIPromoMenu::FadeHint(float from, float to)
{
    hintAlpha.Setup(kPromoHintFade, from, to);
    hintAlpha.Restart();
}

// The entry must have a button. OnMouseMove ensures this by passing only entries that EntryOf
// matched to a real child.
void UIPromoMenu::ShowHint(const sPromoEntry& entry)
{
    const UIWnd* button = entry.button;
    if (hint) {
        // Centred under the button: a button at x 100, 200 wide, with a hint 300 wide gives 100 +
        // 100 - 150 = 50. A button at y 400, 60 high, puts the hint's top at 440.
        hint->SetPos(button->m_x + button->m_xs / 2 - hint->m_xs / 2,
                     button->m_y + button->m_ys - kPromoHintOverlap);
        hint->SetHidden(false);
    }
    const int x = hint ? hint->m_x : button->m_x;
    const int y = hint ? hint->m_y : button->m_y + button->m_ys - kPromoHintOverlap;
    const int height = hint ? hint->m_ys : 0;
    if (hintTitle) {
        hintTitle->SetText(iniGetGlobalWideString(kPromoTexts, entry.title.c_str()));
        hintTitle->SetPos(x, y);
        hintTitle->SetHidden(false);
    }
    if (hintText) {
        hintText->SetText(iniGetGlobalWideString(kPromoTexts, entry.info.c_str()));
        // Measured from the middle of the panel: with its top at 440 and a height of 100 the text
        // goes to 440 + 50 - 5 = 485.
        hintText->SetPos(x + kPromoHintTextInset, y + height / 2 - kPromoHintTextRaise);
        hintText->SetHidden(false);
    }
    FadeHint(0.0f, 255.0f);
}

int UIPromoMenu::OnMouseMove(int buttons, int point)
{
    // Runs first so that the focused child read below belongs to this pointer position.
    uiTrackMouseOverChildren(this, point);
    UIWnd* child = GetFocusedChild();
    if (!child) {
        // The fade-out starts once, on the move that leaves the entry; later moves find `hovered`
        // null and leave the fade alone.
        if (hovered)
            FadeHint(255.0f, 0.0f);
        hovered = nullptr;
    } else if (child != hovered) {
        // Only a hint that was shown fades out: a move over another window would otherwise
        // bring the last hint back at full strength at every step.
        const bool wasShown = hovered != nullptr;
        // Cleared before the lookup, so a child that is no entry leaves nothing hovered. Moves
        // within the same entry do not get here and do not restart its fade.
        hovered = nullptr;
        if (const sPromoEntry* entry = EntryOf(child)) {
            hovered = child;
            ShowHint(*entry);
        } else if (wasShown) {
            FadeHint(255.0f, 0.0f);
        }
    }
    return UIMenuWithFade::OnMouseMove(buttons, point);
}

int UIPromoMenu::OnCommand(UIWnd* sender)
{
    if (menuNamed(sender, "PromoExit")) {
        // A press during a fade is swallowed: it still answers 1 but does not close the screen a
        // second time.
        if (m_screenState == 1)
            Close();
        return 1;
    }
    if (const sPromoEntry* entry = EntryOf(sender)) {
        if (entry->url.Length() > 0)
            GameOpenUrl(entry->url.c_str());
        // An entry without a link also counts as handled and does not reach the base class.
        return 1;
    }
    return UIMenuWithFade::OnCommand(sender);
}

// The sender is the screen itself, which is how the owner tells this report from a button's
// command.
void UIPromoMenu::OnClosed()
{
    if (m_parent)
        m_parent->OnCommand(this);
}

int UIPromoMenu::Update(int ms)
{
    if (!hintAlpha.timer.IsStopped())
        hintAlpha.UpdateOnce(ms);
    return UIMenuWithFade::Update(ms);
}

int UIPromoMenu::Draw()
{
    if (IsHidden())
        return 0;
    UIMenuWithFade::Draw();
    // The highlight is a second pass over the finished children, left out while the screen fades.
    if (m_screenState == 1) {
        const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        const uint32_t added[4] = {kPromoHighlight, kPromoHighlight, kPromoHighlight,
                                   kPromoHighlight};
        const sRenderState state(2, 2, 1, GR_BLEND_ALPHA);
        for (int i = 0; UIWnd* child = ChildAt(i); ++i) {
            const int look = child->GetState();
            CBaseSprite* sprite = child->m_sprites[0];
            // Buttons such as "Back" can be active too, so the lookup limits the highlight to
            // entries. It comes last because it searches the whole list.
            if ((look != UI_STATE_ACTIVE && look != UI_STATE_PRESS) || !sprite || !EntryOf(child))
                continue;
            grDrawSpriteEx(state, static_cast<float>(child->m_x), static_cast<float>(child->m_y),
                           static_cast<float>(child->m_xs), static_cast<float>(child->m_ys), sprite,
                           0, 0, sprite->GetWidth(), sprite->GetHeight(), white, added, 0);
        }
    }
    // ShowHint unhides the panel and nothing hides it again, so after a fade-out it is still
    // drawn, at the alpha the fade ended on. Title and text are drawn only together with the
    // panel.
    if (hint && !hint->IsHidden()) {
        const uint32_t alpha = static_cast<uint32_t>(dialogAlpha(hintAlpha.current));
        // Only the top byte varies and the colour stays white: alpha 128 gives 0x80FFFFFF.
        const uint32_t color = (alpha << 24) | 0x00FFFFFFu;
        promoDrawHintWindow(hint.get(), color);
        promoDrawHintWindow(hintText.get(), color);
        promoDrawHintWindow(hintTitle.get(), color);
    }
    return 0;
}

} // namespace Menu
