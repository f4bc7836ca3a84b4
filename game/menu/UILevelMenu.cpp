// The level map.
#include "game/menu/UILevelMenu.h"

#include "core/ui/UINewAnimWnd.h"
#include "core/ui/UIScrollWnd.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "core/util/mathPoint.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/ui/uiApi.h"
#include "game/fx/cBezierPyro.h"
#include "game/menu/UICollectionButton.h"
#include "game/menu/UICollectionItemInfo.h"
#include "game/menu/UIGlobalMapTotemInfo.h"
#include "game/menu/UILevelMenuButton.h"
#include "game/menu/levelMapPictures.h"
#include "game/menu/levelMapShown.h"
#include "game/model/appFlow.h"
#include "game/model/cProfile.h"
#include "game/rules/gameScores.h"

#include <cmath>
#include <cstdio>

namespace Menu {

namespace {

// Builds and runs the level map: slot buttons in a scroll frame, the collection row, two info
// panels and the star total. Load sums the stars before it makes the buttons, since the total
// decides whether a bonus slot is newly earned. If one is, presses and pointer moves are held off
// while Update takes revealState through Scrolling, Showing and Settling back to None. Otherwise
// clicks reach Select or Play, and OnClosed starts the level or opens the main menu. The gLevelMap
// globals remember what was last shown.
constexpr int kSlots = 50;
constexpr int kOrdinarySlots = 45;
constexpr int kMapStars = 150;
constexpr int kMaxMapProgress = 44;
constexpr int kSelectMs = 300;
// Stars needed by slots 46 to 50, in that order.
constexpr int kBonusThreshold[5] = {30, 60, 90, 120, 147};
// Pairs of item and place in the row: {3, 2} puts item 3 at the third place.
constexpr int kCollectionOrder[9][2] = {{0, 0}, {2, 1}, {3, 2}, {1, 3}, {6, 4},
                                        {4, 5}, {5, 6}, {7, 7}, {8, 8}};
constexpr int kEdge = 50;

bool Named(UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

bool ValidLevel(int level)
{
    return level >= 1 && level <= kSlots;
}

// Best stars, score or time of a level of the current mode; 0 outside 1..50.
template <class Table> int LevelValue(Table& table, cProfile* profile, int level)
{
    if (!ValidLevel(level))
        return 0;
    // Tables are indexed by mode first and then by level minus one, as levels count from 1.
    return static_cast<int>(
        table.At(static_cast<unsigned>(profile->mode)).At(static_cast<unsigned>(level - 1)));
}

void HoldTrack(Core::UINewAnimWnd* back, int number)
{
    char track[24]; // "level<int>"
    std::snprintf(track, sizeof(track), "level%02d", number);
    back->HoldTrackStart(track);
}

// Where a panel of that size stands over a button.
void PanelPoint(UIWnd* button, UIWnd* panel, int* x, int* y)
{
    *x = button->m_x + button->m_xs / 2 - panel->m_xs / 2;
    *y = button->m_y < 200 ? button->m_y + button->m_xs / 4 + panel->m_ys
                           : static_cast<int>(button->m_y - panel->m_ys / 1.5);
}

} // namespace

UILevelMenu::~UILevelMenu()
{
    // The reveal effect is not a child window, so it is released here; it is null when no slot was
    // revealed.
    if (revealEffect)
        revealEffect->Delete();
}

UIWnd* UILevelMenu::ScrollFrame()
{
    return FindChild("ScrollFrame");
}

UIWnd* UILevelMenu::MapBack()
{
    UIWnd* scroll = ScrollFrame();
    // Null as well until Load has created "Back", which it does after the level buttons.
    return scroll ? scroll->FindChild("Back") : nullptr;
}

void UILevelMenu::AddCollectionButton(int item, int position)
{
    auto* button = new UICollectionButton();
    button->Build("data/interface/UICollectionButton.ini", "Main", item + 1);
    // Places are 58 apart: position 0 moves the button by 245, position 8 by 709.
    button->MoveBy(245 + 58 * position, 710);
    button->item = item;
    button->Trigger(0, cProfile::Instance()->HasCollectionItem(item) ? 2 : 1, 0);
    AddChild(button);
}

void UILevelMenu::Load(const char* file, const char* section)
{
    Core::UIMenuWithFade::Load(file, section);
    // Starts in the middle because Update scrolls the map when this is near a screen edge; a start
    // at 0 would scroll it before the mouse had moved.
    pointerX = gameScreenWidth() / 2;
    AddCollection();
    UIWnd* const scroll = AddFrameChildren(file);
    if (scroll) {
        PrepareScroll(scroll);
        int slotLevel[kSlots + 1] = {};
        // Comes before the buttons, which compare this total with the one shown last time.
        const int mapTotal = ReadSlotLevels(file, slotLevel);
        AddLevelButtons(file, scroll, slotLevel, mapTotal);
        ShowMapStars(mapTotal);
        AddCharacters(file, scroll);
        uiCreateChildFromIni(scroll, file, "Back", false);
        // Has to follow the creation of "Back", whose animation track it sets.
        ShowMapProgress(scroll);
        ScrollToSelection(scroll);
        UpdateArrows();
        // Follows ScrollToSelection because it measures the distance from where the revealed
        // button now stands.
        PrepareReveal();
        // Updated last: AddLevelButtons needs the old value to tell which bonus slots are new.
        gLevelMapStarsShown = mapTotal;
    }
    ShiftForSide(scroll);
}

void UILevelMenu::AddCollection()
{
    for (const auto& pair : kCollectionOrder)
        AddCollectionButton(pair[0], pair[1]);
    itemInfo = new UICollectionItemInfo();
    itemInfo->Load("data/menu/CollectionItemInfo.ini", "Main");
    itemInfo->SetHidden(true);
    AddChild(itemInfo);
}

UIWnd* UILevelMenu::AddFrameChildren(const char* file)
{
    for (const char* name : {"CollectionFrame", "Menu", "Play", "StarNum", "StarBar", "StarBarPad"})
        uiCreateChildFromIni(this, file, name, true);
    for (const char* arrow : {"LeftArrow", "RightArrow"}) {
        UIWnd* const window = uiCreateChildFromIni(this, file, arrow, true);
        // The glow is named after its arrow, such as "LeftArrowGlow", and becomes a child of it.
        char glow[32];
        std::snprintf(glow, sizeof(glow), "%sGlow", arrow);
        if (UIWnd* child = window ? uiCreateChildFromIni(window, file, glow, true) : nullptr)
            child->Trigger(1, 0, 0);
    }
    return uiCreateChildFromIni(this, file, "ScrollFrame", false);
}

void UILevelMenu::PrepareScroll(UIWnd* scroll)
{
    levelInfo = new UIGlobalMapTotemInfo();
    levelInfo->Load("data/menu/globalTotemInfo.ini", "Main");
    levelInfo->SetHidden(true);
    // Added before the level buttons; ScrollToSelection counts on this order when it looks for the
    // first slot.
    scroll->AddChild(levelInfo);
    scroll->m_xs = static_cast<int16_t>(gameScreenWidth());
    // Zero means that nothing has been shown yet. Starting from the profile's total keeps bonus
    // slots that it already covers from counting as newly earned.
    if (gLevelMapStarsShown == 0)
        gLevelMapStarsShown = cProfile::Instance()->GetTotalStars();
}

// Fills entries 1 to 50, so the array needs 51. A slot without an "l" key gets level 0 and adds no
// stars; a level named by two slots is counted twice.
int UILevelMenu::ReadSlotLevels(const char* file, int* slotLevel)
{
    cProfile* const profile = cProfile::Instance();
    int mapTotal = 0;
    for (int k = 1; k <= kSlots; ++k) {
        char slot[16];
        std::snprintf(slot, sizeof(slot), "lvl%d", k);
        slotLevel[k] = iniGetInt(file, slot, "l", 0);
        mapTotal += LevelValue(profile->lp, profile, slotLevel[k]);
    }
    return mapTotal;
}

void UILevelMenu::AddLevelButtons(const char* file, UIWnd* scroll, const int* slotLevel,
                                  int mapTotal)
{
    cProfile* const profile = cProfile::Instance();
    const int mode = profile->mode;
    const int totalStars = profile->GetTotalStars();
    const bool openAll = gameDebugSwitch(DebugSwitch::Game_Open_All_Levels) != 0;
    const int showBonus = gameDebugSwitch(DebugSwitch::Show_Bonus_Level_Open);
    const int levelMax = profile->levelMax.At(static_cast<unsigned>(mode));
    const int levelLabel = profile->levelLabel.At(static_cast<unsigned>(mode));
    for (int k = 1; k <= kSlots; ++k) {
        char slot[16];
        std::snprintf(slot, sizeof(slot), "lvl%d", k);
        const int level = slotLevel[k];
        auto* button = new UILevelMenuButton();
        button->starCount = LevelValue(profile->lp, profile, level);
        button->Load(k <= kOrdinarySlots ? "data/interface/UILevelMenuButton.ini"
                                         : "data/interface/UILevelMenuBonusButton.ini",
                     "Main");
        // The ini position is moved 80 left and up: x 400 and y 300 shift the button by 320 and
        // 220.
        button->MoveBy(Core::LimitCoord(iniGetInt(file, slot, "x", 0)) - 80,
                       Core::LimitCoord(iniGetInt(file, slot, "y", 0)) - 80);
        button->SetLevel(k, level);
        // Slot 47 takes index 1 and needs 60 stars. Ordinary slots ignore this and open by slot
        // number, not by level: a levelMax of 12 opens slots 1 to 12.
        const int threshold = k > kOrdinarySlots ? kBonusThreshold[k - kOrdinarySlots - 1] : 0;
        // A slot naming no playable level stays locked: Play could not start it.
        const bool open =
            ValidLevel(level) &&
            (openAll || (k <= kOrdinarySlots ? k <= levelMax : totalStars >= threshold));
        // The stored label is matched with the slot number, and a locked slot is not selected even
        // if the label names it.
        if (k == levelLabel && open) {
            button->Trigger(1, 0, 0);
            selected = button;
        }
        // Nor is it revealed: the map would scroll away to a slot that never opens.
        const bool reveal =
            ValidLevel(level) &&
            ((showBonus != 0 && k == showBonus + kSlots) ||
             (k > kOrdinarySlots && gLevelMapStarsShown < threshold && mapTotal >= threshold));
        // With 55 stars shown last time and 62 now, slot 47 at 60 is revealed.
        if (reveal) {
            // The slot starts with the same state as a locked one; Update switches it to 2 once
            // the effect has been shown.
            button->Trigger(0, 1, 0);
            // A later qualifying slot replaces an earlier one, so the reveal scrolls to the
            // highest of them.
            revealed = button;
            revealState = RevealState::Scrolling;
        } else {
            button->Trigger(0, open ? 2 : 1, 0);
        }
        scroll->AddChild(button);
    }
}

void UILevelMenu::ShowMapStars(int mapTotal)
{
    // The cast keeps the fraction: 75 of 150 gives 0.5.
    if (UIWnd* bar = FindChild("StarBar"))
        bar->SetValue(static_cast<float>(mapTotal) / kMapStars);
    if (UIWnd* number = FindChild("StarNum"))
        number->SetTextF("%d/%d", mapTotal, kMapStars);
}

void UILevelMenu::AddCharacters(const char* file, UIWnd* scroll)
{
    cProfile* const profile = cProfile::Instance();
    const struct {
        int level;
        const char* name;
    } characters[] = {{15, "Babulka"}, {5, "russalko"}, {23, "Dragon"}};
    for (const auto& c : characters) {
        // A character appears only if its level's entry in the current mode is not zero; with zero
        // at level 5, "russalko" is left out.
        if (!LevelValue(profile->lw, profile, c.level))
            continue;
        if (UIWnd* child = uiCreateChildFromIni(scroll, file, c.name, false)) {
            child->Trigger(1, 0, 0);
            child->Restart();
        }
    }
}

void UILevelMenu::ShowMapProgress(UIWnd* scroll)
{
    cProfile* const profile = cProfile::Instance();
    const int levelMax = profile->levelMax.At(static_cast<unsigned>(profile->mode));
    levelMapHoldPictures(scroll);
    // Capped at 44, so a levelMax of 50 still counts as 44 here.
    mapProgress = levelMax < kMaxMapProgress ? levelMax : kMaxMapProgress;
    // Zero means that no progress has been shown yet; taking the current one makes the first
    // opening start without a transition.
    if (gLevelMapProgressShown == 0)
        gLevelMapProgressShown = mapProgress;
    if (auto* back = dynamic_cast<Core::UINewAnimWnd*>(MapBack())) {
        if (mapProgress == 0) {
            back->HoldTrackStart("level01");
        } else if (mapProgress != gLevelMapProgressShown) {
            // Progress that moved from 6 to 7 first holds the start of "level06"; 500 ms later
            // Update plays "level07" once.
            HoldTrack(back, mapProgress - 1);
            mapTrackTimer.SetPeriod(500);
            mapTrackTimer.Start(0);
            gLevelMapProgressShown = mapProgress;
        } else {
            // Unchanged progress holds the start of the track that follows: 7 holds "level08".
            HoldTrack(back, mapProgress + 1);
        }
    }
}

void UILevelMenu::ScrollToSelection(UIWnd* scroll)
{
    auto* const scrollWnd = dynamic_cast<Core::UIScrollWnd*>(scroll);
    if (selected && scrollWnd) {
        // Centres the selected button: on a screen 1366 wide, one 160 wide at x 1000 gives 683 -
        // 80 - 1000 = -397. With no selection, the child at index 1 is selected instead, provided
        // that it is a slot button with a valid level.
        scrollWnd->ScrollBy(gameScreenWidth() / 2 - selected->m_xs / 2 - selected->m_x, 0);
    } else if (auto* first = dynamic_cast<UILevelMenuButton*>(scroll->ChildAt(1));
               first && ValidLevel(first->level)) {
        first->Trigger(1, 0, 0);
        selected = first;
    }
}

void UILevelMenu::PrepareReveal()
{
    if (revealState != RevealState::Scrolling || !revealed)
        return;
    revealEffect = new FxManager::cBezierPyro("BonusLevelUnlock");
    revealEffect->SetDuration(1000);
    revealEffect->SetDelay(0);
    // Kept as the full distance, against which UpdateReveal measures how much is left.
    revealDistance = gameScreenWidth() / 2 - revealed->m_xs / 2 - revealed->m_x;
}

void UILevelMenu::ShiftForSide(UIWnd* scroll)
{
    ShiftToScreen();
    const int side = gameSideOffset();
    // The scroll frame is as wide as the screen, so its whole tree moves back by the side offset.
    // "Menu" moves left and "Play" right by the same amount, spreading them apart; a zero offset
    // changes nothing.
    uiShiftTreeX(scroll, -side);
    if (UIWnd* menu = FindChild("Menu"))
        menu->MoveBy(-side, 0);
    if (UIWnd* play = FindChild("Play"))
        play->MoveBy(side, 0);
}

void UILevelMenu::Select(UILevelMenuButton* button)
{
    // The old button is switched off before the new one is switched on, so selecting the same
    // button again leaves it on.
    if (selected)
        selected->Trigger(0, 0, 0);
    button->Trigger(1, 0, 0);
    selected = button;
    // Starts the 300 ms in which a second click on this button counts as Play.
    selectTimer.SetPeriod(kSelectMs);
    selectTimer.Start(0);
}

int UILevelMenu::OnCommand(UIWnd* sender)
{
    if (m_screenState != 1 || !sender)
        return Core::UIMenuWithFade::OnCommand(sender);
    if (Named(sender, "Play")) {
        Play();
        return 1;
    }
    if (Named(sender, "Menu")) {
        // levelChosen is still false here, so OnClosed opens the main menu.
        Close();
        return 1;
    }
    if (Named(sender, "Prev") || Named(sender, "Next"))
        return 1;
    if (Named(sender, "LevelButton")) {
        auto* button = dynamic_cast<UILevelMenuButton*>(sender);
        if (!button)
            return 1;
        // A click on another button, or one after the 300 ms have run out, selects and restarts
        // the timer; only a quick second click on the selected button plays.
        if (button != selected || selectTimer.IsStopped())
            Select(button);
        else
            Play();
        return 1;
    }
    // The map may have moved, so the arrows are refreshed before the command goes on to the base
    // class.
    if (Named(sender, "ScrollFrame"))
        UpdateArrows();
    return Core::UIMenuWithFade::OnCommand(sender);
}

void UILevelMenu::Play()
{
    if (m_screenState != 1 || !selected)
        return;
    cProfile* const profile = cProfile::Instance();
    if (ValidLevel(selected->level))
        profile->SetCurrentLevel(selected->level, false);
    profile->SetLevelLabel(selected->label, false);
    // Carries the decision over to OnClosed, which starts the level instead of opening the menu.
    levelChosen = true;
    Close();
}

void UILevelMenu::OnClosed()
{
    if (levelChosen)
        StartSelectedLevel();
    else
        OpenMainMenu(0);
}

int UILevelMenu::OnPress(int code, int point)
{
    // During a reveal the press is dropped with 0 and reaches no child.
    return revealState != RevealState::None ? 0 : Core::UIMenuWithFade::OnPress(code, point);
}

int UILevelMenu::OnRelease(int code, int point)
{
    return revealState != RevealState::None ? 0 : Core::UIMenuWithFade::OnRelease(code, point);
}

void UILevelMenu::ShowItemInfo(UIWnd* window)
{
    auto* button = dynamic_cast<UICollectionButton*>(window);
    if (!button || !itemInfo)
        return;
    const int item = button->item;
    char key[32];
    std::snprintf(key, sizeof(key), "#COLLECTION_%d", item);
    const char* const name = locGetTextUtf8(key, key);
    char hintKey[32];
    std::snprintf(hintKey, sizeof(hintKey), "#COLLECTION_HINT_%d", item);
    const int need = gameCollectionItemStars(item);
    int x = 0, y = 0;
    PanelPoint(button, itemInfo, &x, &y);
    // A found item shows its name alone. Otherwise the stars decide: an item needing 40 shows its
    // hint at 40 or more and the need at 35.
    if (cProfile::Instance()->HasCollectionItem(item))
        itemInfo->ShowFound(name, x, y);
    else if (gLevelMapStarsShown >= need)
        itemInfo->ShowHint(name, locGetTextUtf8(hintKey, hintKey), x, y);
    else
        itemInfo->ShowNeed(name, need, x, y);
}

void UILevelMenu::ShowLevelInfo(UILevelMenuButton* button)
{
    cProfile* const profile = cProfile::Instance();
    int x = 0, y = 0;
    PanelPoint(button, levelInfo, &x, &y);
    // The label picks the title and the bonus stars, while the level picks the score and time, as
    // a slot may hold a level of another number.
    levelInfo->Show(button->label, LevelValue(profile->sl, profile, button->level),
                    LevelValue(profile->t, profile, button->level), x, y);
}

int UILevelMenu::OnMouseMove(int buttons, int point)
{
    if (revealState != RevealState::None)
        return 0;
    const int before = m_focus;
    uiTrackMouseOverChildren(this, point);
    // The panels are hidden only when the focus moves to another child, not on each move within
    // the same one.
    const bool changed = m_focus != before;
    if (changed) {
        if (levelInfo)
            levelInfo->Hide();
        if (itemInfo)
            itemInfo->Hide();
    }
    UIWnd* const focused = GetFocusedChild();
    if (Named(focused, "CollectionItem")) {
        if (changed)
            ShowItemInfo(focused);
    } else if (focused && focused == ScrollFrame()) {
        // The frame keeps a focus of its own. The outer focus stays on the frame while the pointer
        // goes from one level button to the next, so that change is looked for here.
        const int scrollBefore = focused->m_focus;
        focused->OnMouseMove(buttons, point);
        if (focused->m_focus != scrollBefore && levelInfo) {
            UIWnd* const over = focused->GetFocusedChild();
            auto* button = dynamic_cast<UILevelMenuButton*>(over);
            if (button && Named(over, "LevelButton"))
                ShowLevelInfo(button);
            else
                levelInfo->Hide();
        }
    } else if (focused) {
        focused->OnMouseMove(buttons, point);
    }
    const int x = uiPointX(point);
    // A pointer past the right edge counts as being on it, which limits the scroll in Update to (0
    // - 50) / 2 = -25 a step.
    pointerX = x > gameScreenWidth() ? gameScreenWidth() : x;
    pointerY = uiPointY(point);
    return Core::UIMenuWithFade::OnMouseMove(buttons, point);
}

void UILevelMenu::UpdateReveal()
{
    auto* const scroll = dynamic_cast<Core::UIScrollWnd*>(ScrollFrame());
    if (revealState == RevealState::Scrolling && scroll && revealed) {
        const int screenW = gameScreenWidth();
        // Measured anew on each call from the button's current position, with the sign giving the
        // direction of the scroll.
        const int d = screenW / 2 - revealed->m_xs / 2 - revealed->m_x;
        const int direction = d > 0 ? 1 : (d < 0 ? -1 : 0);
        bool arrived = true;
        // More than 2 pixels away the map moves by an eased step; closer than that it jumps the
        // rest and counts as arrived.
        if (direction * d > 2) {
            const float share = revealDistance != 0 ? static_cast<float>(d) / revealDistance : 0.0f;
            // The share left falls from 1 to 0, and the cosine makes the steps slow, fast and
            // slow: about 1 pixel at share 1, 15 at 0.5 and about 1 again near 0.
            const float speed = 15.0f * std::cos((0.5f - share) * 3.0f);
            // A scroll that returns false also counts as arrival, so a slot that cannot be centred
            // does not hold the reveal in Scrolling.
            arrived = !scroll->ScrollBy(static_cast<int>(std::lround(speed)) * direction, 0);
        } else {
            scroll->ScrollBy(d, 0);
        }
        if (arrived) {
            revealState = RevealState::Showing;
            revealTimer.SetPeriod(2000);
            revealTimer.Start(0);
            if (revealEffect) {
                // The centre is taken only now, since scrolling has moved the button; the effect's
                // path ends there.
                const float cx = static_cast<float>(revealed->m_x + revealed->m_xs / 2);
                const float cy = static_cast<float>(revealed->m_y + revealed->m_ys / 2);
                // The second record's first point lies halfway down in y: a centre at y 439 gives
                // 400 * 0.5 + 39 = 239.
                const sBezierRecord path[2] = {{{0.0f, 0.0f}, {467.0f, 39.0f}},
                                               {{-100.0f, (cy - 39.0f) * 0.5f + 39.0f}, {cx, cy}}};
                revealEffect->SetPath(path, 2);
                // Replaces the values set in PrepareReveal. Delay and duration add up to 1700,
                // within the 2000 ms that revealTimer allows for Showing.
                revealEffect->SetDuration(1550);
                revealEffect->SetDelay(150);
                revealEffect->SetStopAtEnd(false);
                revealEffect->Start();
            }
        }
    }
}

int UILevelMenu::Update(int ms)
{
    if (mapTrackTimer.Update(ms))
        if (auto* back = dynamic_cast<Core::UINewAnimWnd*>(MapBack())) {
            char track[16];
            std::snprintf(track, sizeof(track), "level%02d", mapProgress);
            back->PlayTrackOnce(track);
        }
    if (revealEffect)
        revealEffect->Update(static_cast<float>(ms));
    // While a reveal runs, the early return below skips the selection timer, the scrolling at the
    // edges and the arrow movement.
    if (revealState != RevealState::None) {
        UpdateReveal();
        if (revealTimer.Update(ms)) {
            if (revealState == RevealState::Showing) {
                // Set before UpdateArrows, which hides both arrows during Scrolling and Showing.
                revealState = RevealState::Settling;
                UpdateArrows();
                revealTimer.SetPeriod(500);
                revealTimer.Start(0);
                if (revealed)
                    revealed->Trigger(0, 2, 0);
            } else if (revealState == RevealState::Settling) {
                // Ends the reveal, and presses, releases and pointer moves are handled again.
                revealState = RevealState::None;
            }
        }
        return Core::UIMenuWithFade::Update(ms);
    }
    selectTimer.Update(ms);
    const int screenW = gameScreenWidth();
    if (auto* scroll = dynamic_cast<Core::UIScrollWnd*>(ScrollFrame())) {
        // The nearer the edge, the faster the scroll: x 10 gives (50 - 10) / 2 = 20, and 10 pixels
        // from the right edge gives -20. Halving whole numbers makes a depth of 1 pixel give 0.
        if (pointerX < kEdge)
            scroll->ScrollBy((kEdge - pointerX) / 2, 0);
        else if (pointerX > screenW - kEdge)
            scroll->ScrollBy((screenW - pointerX - kEdge) / 2, 0);
    }
    leftArrow.Update(ms);
    rightArrow.Update(ms);
    // MoveBy is relative, so subtracting the current x makes this an absolute position: the
    // layout's x plus the offset.
    if (UIWnd* arrow = FindChild("LeftArrow"))
        arrow->MoveBy(arrow->m_iniX + static_cast<int>(leftArrow.GetOffset()) - arrow->m_x, 0);
    if (UIWnd* arrow = FindChild("RightArrow")) {
        // The right arrow is placed from the screen's right edge, not from its layout x; at offset
        // 0 it starts exactly at the screen width.
        arrow->m_iniX = static_cast<int16_t>(screenW);
        arrow->MoveBy(screenW - static_cast<int>(rightArrow.GetOffset()) - arrow->m_x, 0);
    }
    return Core::UIMenuWithFade::Update(ms);
}

void UILevelMenu::UpdateArrows()
{
    UIWnd* const back = MapBack();
    if (!back)
        return;
    // The player cannot scroll during these two states, so neither arrow is offered.
    if (revealState == RevealState::Scrolling || revealState == RevealState::Showing) {
        leftArrow.Hide();
        rightArrow.Hide();
        return;
    }
    // Each arrow shows while the map reaches past its edge of the screen, that is while the map
    // can still scroll that way.
    const UIWnd* const frame = ScrollFrame();
    // The frame's own x is the reference for both edges, as ShiftForSide moves the frame together
    // with the map.
    const int left = frame ? frame->m_x : 0;
    if (back->m_x < left)
        leftArrow.Show();
    else
        leftArrow.Hide();
    // A map at x -200 and 2000 wide ends at 1800; with the frame at 0 and a screen of 1366 the
    // right arrow shows, and so does the left.
    if (back->m_x + back->m_xs > left + gameScreenWidth())
        rightArrow.Show();
    else
        rightArrow.Hide();
}

int UILevelMenu::Draw()
{
    const int result = Core::UIMenuWithFade::Draw();
    // Rendered after the windows so that the effect lies over the map, and only when the base
    // class returned 0.
    if (result == 0 && revealEffect)
        revealEffect->Render();
    return result;
}

} // namespace Menu
