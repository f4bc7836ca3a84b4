// The bonus panel: building and clearing a level's buttons, the bar's fill, the slide, the hint
// and the clicks.
#include "game/interface/UIBonusInterface.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"
#include "engine/base/logMessage.h"
#include "engine/ui/uiApi.h"
#include "game/interface/UIBonusInfo.h"
#include "game/interface/UIBonusOnLevel.h"
#include "game/model/cBonusController.h"
#include "game/model/cProfile.h"
#include "game/rules/cBalance.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameModes.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr const char* kHintSection = "Main";
constexpr const char* kButtonSection = "ActiveBonus";

int32_t bonusChargeMax()
{
    return gBalance ? gBalance->bonusMaxTime : 0;
}

// threshold / maximum, 0 when the maximum is 0.
float bonusFraction(int32_t value, int32_t maximum)
{
    return maximum == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maximum);
}

bool bonusKindOffered(int kind, int mode)
{
    // TimeStop is refused by mode even when the balance gives it a threshold. Without a balance
    // every threshold is 0, so no kind is offered and Build hides the panel.
    if (kind == Game::BonusKind::TimeStop && mode == GameMode::NoTime)
        return false;
    return Interface::bonusThreshold(kind) > 0;
}

} // namespace

namespace Interface {

int32_t bonusThreshold(int kind)
{
    // The range check also covers a button whose kind was not set: kNoKind is 8, one past the last
    // index, and answers 0.
    return gBalance && kind >= 0 && kind < kBonusKinds ? gBalance->bonusWaitPeriods[kind] : 0;
}

UIBonusInterface::UIBonusInterface()
{
    slideTimer.SetPeriod(kSlideMs);
}

void UIBonusInterface::Load(const char*, const char*)
{
    // Both arguments are ignored; the hint has its own file and section. It is a child before
    // MoveBy runs, and it is the one child Clear leaves in place, so the pointer stays usable from
    // level to level.
    hint = new UIBonusInfo();
    hint->Load(UIBonusInfo::kHintsFile, kHintSection);
    hint->SetHidden(true);
    AddChild(hint);
    MoveBy(gameSideOffset(), 0);
}

// ---- Building and clearing -------------------------------------------------------------------------

int UIBonusInterface::ButtonCount() const
{
    // Counts up to the first empty slot. That is enough because Build fills the slots from the
    // front without gaps and Clear empties all of them.
    int count = 0;
    while (count < kButtonSlots && buttons[count])
        ++count;
    return count;
}

UIBonusOnLevel* UIBonusInterface::ButtonOf(int kind)
{
    for (UIBonusOnLevel* button : buttons)
        if (button && button->kind == kind)
            return button;
    return nullptr;
}

// Each button gets a slot of 54 pixels, and only the bar width left over is shared out by
// threshold. With a bar of 400 and three buttons, 400 - 162 = 238 pixels remain; a second button
// at half the maximum has its slot at 119 + 54 = 173 from the bar's left edge. Buttons must be
// sorted by threshold, or slots could overlap. A threshold equal to the maximum puts the last slot
// at 238 + 108 = 346, ending exactly at 400.
void UIBonusInterface::PlaceButtons(UIWnd* bar, int count)
{
    const int32_t maximum = bonusChargeMax();
    for (int j = 0; j < count; ++j) {
        UIBonusOnLevel* button = buttons[j];
        // A charge maximum of 0 places the buttons as for threshold 0.
        const int along =
            maximum == 0 ? 0
                         : static_cast<int>(static_cast<float>(bar->m_xs - count * kSlotWidth) *
                                            static_cast<float>(bonusThreshold(button->kind)) /
                                            static_cast<float>(maximum));
        const int x = bar->m_x + along + j * kSlotWidth + (kSlotWidth - button->m_xs) / 2;
        const int y = bar->m_y + bar->m_ys / 2 - button->m_ys / 2;
        uiMoveTo(button, gPoint{x, y});
    }
}

void UIBonusInterface::Build()
{
    if (!gBonusController)
        return;
    // The previous level's children must go before the slots are refilled, and a slide still
    // running must be settled before the panel is lowered again below.
    Clear();
    const cProfile* profile = cProfile::Instance();
    const int mode = profile ? profile->mode : GameMode::Normal;
    int count = 0;
    for (int kind = 0; kind < kBonusKinds; ++kind) {
        if (!bonusKindOffered(kind, mode))
            continue;
        // The limit applies in table order, before the sort, so a kind left out is a late one in
        // the table and not necessarily the dearest. The loop goes on so that each further kind is
        // logged too.
        if (count == kButtonSlots) {
            logPrint("[BonusInterface] no button left for the bonus %s", bonusKind(kind).name);
            continue;
        }
        auto* button = new UIBonusOnLevel();
        // Load picks the animations and the window name by kind, so the kind has to be set first.
        button->kind = kind;
        button->Load(kBonusFile, kButtonSection);
        buttons[count++] = button;
        AddChild(button);
    }
    // Ascending thresholds are what PlaceButtons needs to keep the slots apart, and they make the
    // reached buttons the leftmost ones when Update fills the bar.
    for (int j = 0; j < count; ++j)
        for (int k = j + 1; k < count; ++k)
            if (bonusThreshold(buttons[k]->kind) < bonusThreshold(buttons[j]->kind))
                std::swap(buttons[j], buttons[k]);

    const int side = gameSideOffset();
    UIWnd* bar = uiCreateChildFromIni(this, kBonusFile, "Bar", false);
    UIWnd* board = uiCreateChildFromIni(this, kBonusFile, "Board", false);
    // These two are created after Load has shifted the panel, so they need the side offset
    // themselves. The buttons do not: they are placed from the bar's shifted position.
    for (UIWnd* made : {bar, board})
        if (made)
            made->MoveBy(side, 0);
    if (bar)
        PlaceButtons(bar, count);

    // The panel starts 60 pixels low and Update raises it; slid counts the pixels already
    // regained, which Clear needs if the level ends during the slide.
    MoveBy(0, kSlideDistance);
    slid = 0;
    slideTimer.Restart();
    SetHidden(count == 0);
}

void UIBonusInterface::Clear()
{
    for (UIBonusOnLevel*& button : buttons) {
        if (button)
            RemoveChild(button);
        button = nullptr;
    }
    // No pointer to the bar or the board is kept, so both are found by name.
    if (UIWnd* bar = FindChild("Bar"))
        RemoveChild(bar);
    if (UIWnd* board = FindChild("Board"))
        RemoveChild(board);
    if (!slideTimer.IsStopped()) {
        // A slide stopped after 24 pixels still lacks 36, and the panel is moved up by those.
        // Without this the next Build would lower it from a position that is already too low.
        MoveBy(0, -(kSlideDistance - slid));
        slideTimer.Stop();
    }
}

// ---- Play ----------------------------------------------------------------------------------------

void UIBonusInterface::UpdateAvailability()
{
    for (UIBonusOnLevel* button : buttons)
        if (button)
            button->SetAvailable(gBonusController && gBonusController->CanActivate(button->kind));
}

int UIBonusInterface::Update(int ms)
{
    if (gBonusController) {
        const int32_t maximum = bonusChargeMax();
        const float charge = bonusFraction(gBonusController->charge.value, maximum);
        const int count = ButtonCount();
        int reached = 0;
        // The comparison is strict: a charge exactly at a threshold does not count that button as
        // reached.
        for (int j = 0; j < count; ++j)
            if (bonusFraction(bonusThreshold(buttons[j]->kind), maximum) < charge)
                ++reached;
        UIWnd* bar = FindChild("Bar");
        if (bar && bar->m_xs != 0) {
            // This mirrors the sum in PlaceButtons. With a bar of 400, three buttons, charge 0.5
            // and one button reached, the fill is 54 + 119 = 173, the left edge of a second slot
            // whose threshold is 0.5. Once the charge passes that threshold, the fill jumps over
            // the 54 pixels of the slot.
            const int fill = reached * kSlotWidth +
                             static_cast<int>(static_cast<float>(bar->m_xs - count * kSlotWidth) *
                                              charge);
            bar->SetValue(static_cast<float>(fill) / static_cast<float>(bar->m_xs));
        }
        UpdateAvailability();
    }
    if (!slideTimer.IsStopped()) {
        const int dy = -kSlideDistance * ms / kSlideMs;
        MoveBy(0, dy);
        slid -= dy;
    }
    slideTimer.Update(ms);
    return UIWnd::Update(ms);
}

int UIBonusInterface::OnCommand(UIWnd* sender)
{
    // The kind is recovered from the window name that the button's Load set, so a sender with any
    // other name gives -1 and only reaches the base.
    const int kind = sender ? bonusKindFromName(sender->GetName()) : -1;
    if (gBonusController && gEventRegistry && kind >= 0) {
        // Asked again here because a button reports its release whether or not it is available.
        if (gBonusController->CanActivate(kind)) {
            gamePostEvent(bonusKind(kind).useEvent);
            if (UIBonusOnLevel* button = ButtonOf(kind); button && bonusKind(kind).activationAnimation)
                button->PlayActivation();
        }
        UpdateAvailability();
    }
    return UIWnd::OnCommand(sender);
}

// ---- Input and drawing ---------------------------------------------------------------------------

int UIBonusInterface::OnMouseMove(int buttons_, int point)
{
    const bool moved = uiTrackMouseOverChildren(this, point);
    UIWnd* focused = GetFocusedChild();
    if (hint) {
        // Show restarts the fade from 0, so it is called only when the tracking reports a change;
        // Hide tolerates being called on each move.
        if (!focused)
            hint->Hide();
        else if (moved)
            hint->Show(focused->GetName(), focused->m_x + focused->m_xs / 2, focused->m_y);
    }
    return UIWnd::OnMouseMove(buttons_, point);
}

void UIBonusInterface::SetState(int state)
{
    if ((state == UI_STATE_IGNORE || state == UI_STATE_NORMAL) && hint)
        hint->Hide();
    UIWnd::SetState(state);
}

int UIBonusInterface::Draw()
{
    if (!IsHidden())
        UIWnd::Draw();
    return 0;
}

bool UIBonusInterface::HitTest(int px, int py)
{
    // A hidden panel (a level without bonuses) leaves the map its clicks.
    if (IsHidden())
        return false;
    // The left edge is fixed on the screen and does not follow m_x, while top and bottom follow
    // m_y and so move with the slide. The borders count as hits.
    const int left = gameSideOffset() + kHitLeft;
    return px >= left && px <= left + m_xs && py >= m_y + kHitTop && py <= m_y + m_ys;
}

} // namespace Interface
