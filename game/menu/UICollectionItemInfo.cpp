// The level map's collection item panel.
#include "game/menu/UICollectionItemInfo.h"

#include "core/ui/uiLoader.h"
#include "engine/config/locText.h"
#include "game/menu/levelMapShown.h"
#include "game/menu/menuInfoPanel.h"

namespace Menu {

namespace {

// Fills, places and fades the small panel that describes one collection item. The three public
// show methods all go through ShowName, which sets the name, starts the fade and sizes and places
// the panel; each then sets or hides the child texts that differ. They share one fade value, which
// Update advances and Draw turns into alpha.
constexpr int kFrameHigh = 60;
constexpr int kFrameLow = 40;
constexpr int kLift = 20;

} // namespace

void UICollectionItemInfo::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    for (const char* child : {"Name", "Hint", "Stars", "StarsNum"})
        uiCreateChildFromIni(this, file, child, true);
    // The frame's size becomes the panel's, and ShowName later writes that width back to the
    // frame. Without a frame the panel keeps the size UIWnd::Load gave it.
    if (UIWnd* frame = uiCreateChildFromIni(this, file, "Frame", false)) {
        m_xs = frame->m_xs;
        m_ys = frame->m_ys;
    }
}

void UICollectionItemInfo::ShowName(const char* itemName, int frameHeight, int x, int y)
{
    name.Set(itemName);
    menuInfoFadeIn(fade);
    if (UIWnd* text = FindChild("Name")) {
        text->SetTextUtf8(itemName);
        text->m_yalign = -1;
    }
    if (UIWnd* frame = FindChild("Frame")) {
        frame->m_xs = m_xs;
        frame->m_ys = static_cast<int16_t>(frameHeight);
    }
    // The height is set before menuInfoPlace receives the panel, so it does not see the height of
    // the item shown before.
    m_ys = static_cast<int16_t>(frameHeight);
    menuInfoPlace(this, x, y, kLift);
}

void UICollectionItemInfo::ShowNeed(const char* itemName, int starsNeeded, int x, int y)
{
    hint.Set("");
    ShowName(itemName, kFrameHigh, x, y);
    if (UIWnd* text = FindChild("Hint"))
        text->SetText(u"");
    if (UIWnd* stars = FindChild("Stars"))
        stars->SetTextUtf8(locGetTextUtf8("#COLLECTION_NEED_STARS", "#COLLECTION_NEED_STARS"));
    // With 12 stars shown on the map and 30 needed this reads "12/30".
    if (UIWnd* number = FindChild("StarsNum"))
        number->SetTextF("%d/%d", gLevelMapStarsShown, starsNeeded);
}

void UICollectionItemInfo::ShowHint(const char* itemName, const char* itemHint, int x, int y)
{
    hint.Set(itemHint);
    ShowName(itemName, kFrameHigh, x, y);
    if (UIWnd* text = FindChild("Hint")) {
        text->SetTextUtf8(itemHint);
        text->m_yalign = -1;
    }
    for (const char* child : {"Stars", "StarsNum"})
        if (UIWnd* star = FindChild(child))
            star->SetHidden(true);
}

void UICollectionItemInfo::ShowFound(const char* itemName, int x, int y)
{
    hint.Set("");
    // The frame is 40 high instead of 60, as the hint is emptied and both star children are
    // hidden.
    ShowName(itemName, kFrameLow, x, y);
    if (UIWnd* text = FindChild("Hint"))
        text->SetText(u"");
    for (const char* child : {"Stars", "StarsNum"})
        if (UIWnd* star = FindChild(child))
            star->SetHidden(true);
}

void UICollectionItemInfo::Hide()
{
    menuInfoFadeOut(this, fade);
}

int UICollectionItemInfo::Update(int ms)
{
    menuInfoFadeUpdate(this, fade, ms);
    return UIWnd::Update(ms);
}

int UICollectionItemInfo::Draw()
{
    if (IsHidden())
        return 0;
    menuInfoApplyAlpha(this, fade);
    return UIWnd::Draw();
}

} // namespace Menu
