// The main menu.
#include "game/menu/UIMainMenu.h"

#include "core/anim/cAnimationManager.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/Random.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/app/appInput.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/sound/sndApi.h"
#include "game/menu/UIBook.h"
#include "game/menu/UIGameModeMenu.h"
#include "game/menu/UILast.h"
#include "game/menu/UIOptions.h"
#include "game/menu/UIPlayerName.h"
#include "game/menu/UIPlayersMenu.h"
#include "game/menu/UIPromoMenu.h"
#include "game/menu/UIScores.h"
#include "game/model/appFlow.h"
#include "game/model/cAchievements.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "game/model/gameMain.h"
#include "game/rules/gameModes.h"

#include <string>

namespace {

constexpr const char* kMainMenuGameIni = ".\\game.ini";
constexpr int kMainMenuPadShift = 2;

// A null window matches no name, so callers can pass a sender or focused child unchecked; case is
// ignored.
bool mainMenuIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

bool mainMenuIsAny(const UIWnd* window, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (mainMenuIs(window, name))
            return true;
    return false;
}

// Whether window is inside (or is) owner.
bool mainMenuInside(const UIWnd* window, const UIWnd* owner)
{
    // Climbs the parent chain from the window itself, so owner counts as inside itself; a null
    // window gives false.
    for (; window; window = window->GetParent())
        if (window == owner)
            return true;
    return false;
}

// The player of the animation named by key of section "Title"; nothing for an unknown name.
void mainMenuBindTitle(Core::cAnimationPlayer& player, const char* file, const char* key)
{
    const char* name = iniGetString(file, "Title", key, "");
    if (!name || !name[0])
        return;
    // The record is assigned into the menu's own player, which Start and Update then act on.
    if (const Core::cAnimationPlayer* record = Core::gAnimationManager.Get(name))
        player = *record;
}

} // namespace

namespace Menu {

// Load has to come first, as the children are added to the loaded screen, and UpdatePlayerInfo
// runs after the pad and its texts exist. The shift to the screen comes last, once the children
// are in place.
void UIMainMenu::Layout(const char* file, const char* section, int highScores)
{
    Load(file, section);
    sndPlayMusic("menu", SND_MUSIC_CROSSFADE, 1, nullptr);

    if (UIWnd* dust = uiCreateChildFromIni(this, file, "AirDust", true))
        dust->Trigger(1, 0, 0);

    // The three texts share one parent so that SetPadPressed can move them together.
    auto* pad = new UIWnd();
    pad->SetName("PlayerPad");
    AddChild(pad);
    for (const char* child : {"ChangePlayerText", "Hello", "PlayerName"})
        uiCreateChildFromIni(pad, file, child, true);

    for (const char* child :
         {"ChangePlayer", "Achievements", "Mode", "Play", "Options", "Scores", "Exit", "Version"})
        uiCreateChildFromIni(this, file, child, true);
    if (UIWnd* version = FindChild("Version"))
        version->SetText(u"");
    if (UIWnd* promo = uiCreateChildFromIni(this, file, "Promo", true))
        uiCreateChildFromIni(promo, file, "PromoText", true);
    uiCreateChildFromIni(this, file, "URL", true);

    // The keys "anim0", "anim1" and "anim2" fill the slots in the order of the title states, so
    // titleState indexes title directly.
    for (int i = 0; i < 3; ++i) {
        const std::string key = "anim" + std::to_string(i);
        mainMenuBindTitle(title[i], file, key.c_str());
    }
    title[0].Start(0);
    titleState = MainMenuTitleIntro;
    // The timer takes the intro animation's own period, so the first state change comes when the
    // intro has run its length.
    titleTimer.SetPeriod(title[0].timer.period);
    titleTimer.Restart();
    actPeriodMin = Core::LimitTime(iniGetInt(file, "Title", "actperiodMin", 0), 0);
    actPeriodMax = Core::LimitTime(iniGetInt(file, "Title", "actperiodMax", 0), 0);
    // The title is not a child window but is drawn by Draw at these coordinates, so the side
    // offset has to be added here by hand.
    titleX = Core::LimitCoord(iniGetInt(file, "Title", "x", 0)) + gameSideOffset();
    titleY = Core::LimitCoord(iniGetInt(file, "Title", "y", 0));

    uiCreateChildFromIni(this, file, "Back", true);
    UpdatePlayerInfo();

    // With no player yet, the name entry opens as the players dialog, so its answer is handled
    // like any other from that dialog.
    if (gPlayerList.GetCount() == 0)
        OpenDialog(MainMenuPlayersDialog, UIPlayerName::Create(&gPlayerList, false));
    if (highScores) {
        cProfile* profile = cProfile::Instance();
        OpenDialog(MainMenuScoresDialog,
                   UIScores::Create(gPlayerList.GetName(gPlayerList.GetCurrent()),
                                     profile->GetTotalScore()));
    }
    ShiftToScreen();
}

void UIMainMenu::UpdatePlayerInfo()
{
    // An empty list has no current name to ask for, so the pad keeps the text it has.
    if (gPlayerList.GetCount() >= 1) {
        UIWnd* pad = FindChild("PlayerPad");
        if (UIWnd* name = pad ? pad->FindChild("PlayerName") : nullptr)
            name->SetText(gPlayerList.GetName(gPlayerList.GetCurrent()));
    }
    if (UIWnd* modeLine = FindChild("PlayerMode")) {
        const cProfile* profile = cProfile::Instance();
        // The mode line stays hidden until the profile has a chosen mode; then it shows the mode's
        // name, a space and the localised "#MODE".
        modeLine->SetHidden(!profile->isChooseMode);
        if (profile->isChooseMode) {
            std::u16string text = gameModeText(profile->mode);
            text += u" ";
            text += locGetLegacyText("#MODE", u"");
            modeLine->SetText(text.c_str());
        }
    }
}

void UIMainMenu::OpenDialog(int32_t kind, UIWnd* window)
{
    // A window that could not be made leaves the current dialog and its kind as they were.
    if (!window)
        return;
    dialog.OpenWindow(window);
    dialogKind = kind;
}

void UIMainMenu::DropDialog()
{
    // Window and kind are cleared together, so code that needs the kind afterwards must read it
    // before this call.
    dialog.Drop();
    dialogKind = MainMenuNoDialog;
}

int UIMainMenu::OnCommand(UIWnd* sender)
{
    // During the fades only the base class handles commands, so a button cannot open a dialog on a
    // menu that is appearing or leaving.
    if (m_screenState != 1)
        return Core::UIMenuWithFade::OnCommand(sender);

    cProfile* profile = cProfile::Instance();
    if (mainMenuIs(sender, "Play")) {
        // With a mode chosen, Close starts the fade-out and OnClosed later opens the level map.
        // Otherwise the mode has to be picked first, and modeFromPlay remembers that "ModeOk"
        // should carry on to the map instead of returning to the menu.
        if (profile->isChooseMode) {
            Close();
        } else {
            OpenDialog(MainMenuModeDialog, UIGameModeMenu::Create(profile));
            modeFromPlay = 1;
        }
    } else if (mainMenuIs(sender, "Exit")) {
        OpenDialog(MainMenuExitDialog, ShowDialog("Exit"));
    } else if (mainMenuIs(sender, "Promo")) {
        OpenDialog(MainMenuPromoScreen, UIPromoMenu::Create());
        // While the menu is hidden, Draw paints only the dialog. The "PromoMenu" command shows the
        // menu again.
        SetHidden(true);
    } else if (mainMenuIs(sender, "Options")) {
        OpenDialog(MainMenuOptionsDialog, UIOptions::Create(profile));
    } else if (mainMenuIs(sender, "Achievements")) {
        OpenDialog(MainMenuBookDialog, UIBook::Create());
    } else if (mainMenuIs(sender, "Mode")) {
        // The same window as from "Play", but modeFromPlay is not set, so "ModeOk" then just
        // closes it and refreshes the player's lines.
        OpenDialog(MainMenuModeDialog, UIGameModeMenu::Create(profile));
    } else if (mainMenuIsAny(sender, {"ChangePlayer", "PlayerName"})) {
        OpenDialog(MainMenuPlayersDialog, UIPlayersMenu::Create(&gPlayerList));
    } else if (mainMenuIs(sender, "Scores")) {
        OpenDialog(MainMenuScoresDialog,
                   UIScores::Create(gPlayerList.GetName(gPlayerList.GetCurrent()), 0));
    } else if (mainMenuIs(sender, "URL")) {
        OpenDialog(MainMenuUrlDialog, ShowDialog("Url"));
    } else if (mainMenuIs(sender, "PromoMenu")) {
        SetHidden(false); // shown first: the drop hands the pointer's place to the buttons
        DropDialog();
        return 1;
    } else if (mainMenuIsAny(sender, {UIPlayerName::kOkChild, "SelectPlayer", "Cancel"})) {
        DropDialog();
        UpdatePlayerInfo();
        return 1;
    } else if (mainMenuIs(sender, "ModeOk")) {
        // Reached from "Play", the dialog is not dropped: the menu starts to close with it still
        // open, and the command runs on to the end of the method.
        if (!modeFromPlay) {
            DropDialog();
            UpdatePlayerInfo();
            return 1;
        }
        Close();
    } else if (mainMenuIs(sender, "ModeCancel")) {
        DropDialog();
        // Cancelling forgets the pending Play; otherwise a later "ModeOk" from the "Mode" button
        // would start the level map.
        modeFromPlay = 0;
        return 1;
    } else if (mainMenuIsAny(sender, {"DialogNo", "OptionsOk", "OptionsCancel", "ScoresOk",
                                      "AchClose", "DialogCancel"})) {
        DropDialog();
        return 1;
    } else if (mainMenuIs(sender, "DialogYes")) {
        // A Yes from inside the players dialog is its own answer (it sends that to its owner):
        // handing it back would bounce between the two without end. A Yes from elsewhere goes to
        // the dialog once; when the dialog hands it back, it ends here and the dialog stays open.
        if (dialogKind == MainMenuPlayersDialog && dialog.IsOpen() &&
            !mainMenuInside(sender, dialog.GetWindow())) {
            if (m_yesPassedOn)
                return 1;
            m_yesPassedOn = true;
            const int answer = dialog.GetWindow()->OnCommand(sender);
            m_yesPassedOn = false;
            return answer;
        }
        // Copied first, because DropDialog resets dialogKind to none and the tests below would
        // then match nothing.
        const int32_t kind = dialogKind;
        DropDialog();
        if (kind == MainMenuPlayersDialog) {
            UpdatePlayerInfo();
        } else if (kind == MainMenuExitDialog) {
            // Only a flag is set here; Update does the switch, outside the handling of this
            // command.
            exitRequested = 1;
        } else if (kind == MainMenuUrlDialog) {
            const char* url = iniGetString(kMainMenuGameIni, "URL", "url", "");
            if (url && url[0])
                GameOpenUrl(url);
        }
        return 1;
    }
    // Reached by the branches that did not return and by unknown commands. With a dialog open,
    // perhaps one just opened above, the base class sees the command as well; without one it ends
    // here as handled.
    if (dialog.IsOpen())
        return Core::UIMenuWithFade::OnCommand(sender);
    return 1;
}

int UIMainMenu::Update(int ms)
{
    // Dialog and title stand still during the fades; the base update below runs in every state.
    if (m_screenState == 1) {
        dialog.Update(ms);
        // The intro plays once and leads to the action, which then alternates with idle: 0, 2, 1,
        // 2, 1 and so on. The action lasts for its animation's period, idle for a random time
        // between actPeriodMin and actPeriodMax. The period is set before Restart, so the new
        // state starts with its own length.
        if (titleTimer.Update(ms)) {
            if (titleState == MainMenuTitleAction) {
                titleState = MainMenuTitleIdle;
                titleTimer.SetPeriod(Random::getPeriod(actPeriodMin, actPeriodMax, false));
            } else {
                titleState = MainMenuTitleAction;
                titleTimer.SetPeriod(title[MainMenuTitleAction].timer.period);
            }
            titleTimer.Restart();
            title[titleState].Start(0);
        }
        title[titleState].Update(ms);
    }
    // Tested outside the screen state check, so a confirmed exit goes through even during a fade;
    // the base update is skipped on that call.
    if (exitRequested) {
        uiSwitchScreen(UILast::Create(1), false);
        return 1;
    }
    return Core::UIMenuWithFade::Update(ms);
}

int UIMainMenu::Draw()
{
    // On the promotion screen the menu is hidden but still owns the dialog, so it has to go on
    // drawing it.
    if (IsHidden()) {
        dialog.Draw();
        return 0;
    }
    UIWnd* promo = FindChild("Promo");
    UIWnd* promoText = promo ? promo->FindChild("PromoText") : nullptr;
    const bool promoPressed = promoText && promo->GetState() == UI_STATE_PRESS;
    // The text drops one pixel with its pressed button for this drawing only. The opposite move
    // afterwards is needed because MoveBy is relative and the text would creep down with each
    // frame.
    if (promoPressed)
        promoText->MoveBy(0, 1);
    UIWnd* veil = FindChild("Fade");
    const bool veilShown = veil && !veil->IsHidden();
    // The title has to lie between the children and the veil. The veil is therefore kept out of
    // the base drawing and painted after the title, so that the title darkens with the rest. A
    // veil that was already hidden is neither shown nor drawn.
    if (veilShown)
        veil->SetHidden(true);
    Core::UIMenuWithFade::Draw();
    if (veilShown)
        veil->SetHidden(false);
    if (promoPressed)
        promoText->MoveBy(0, -1);
    title[titleState].DrawAtInt(gPoint{titleX, titleY});
    if (veilShown)
        veil->Draw();
    dialog.Draw();
    return 0;
}

void UIMainMenu::SetPadPressed(bool pressed)
{
    // The move is relative, so a repeated call with the same state has to do nothing. Pressing
    // twice would otherwise lower the pad by 4 and a single release raise it by only 2.
    if (pressed == (padPressed != 0))
        return;
    if (UIWnd* pad = FindChild("PlayerPad"))
        pad->MoveBy(0, pressed ? kMainMenuPadShift : -kMainMenuPadShift);
    padPressed = pressed ? 1 : 0;
}

void UIMainMenu::ResetAchievements()
{
    cProfile* profile = cProfile::Instance();
    if (gAchievements)
        gAchievements->ResetProgress();
    // The range is tested on the signed value before the cast, since a negative mode would become
    // a huge index. Only the current mode's stored entries are cleared; other modes keep theirs.
    if (profile->mode >= 0 && profile->mode < kProfileModes)
        for (Game::cAchievementEntry& entry : profile->achievements.At(static_cast<unsigned>(profile->mode))) {
            entry.progress = 0;
            entry.order = 0;
        }
    profile->SaveProfile(2);
}

int UIMainMenu::OnPress(int code, int point)
{
    const int answer = dialog.IsOpen() ? dialog.OnPress(code, point)
                                       : Core::UIMenuWithFade::OnPress(code, point);
    // The focused child is read after the press has been passed on. The pad sinks only when the
    // press finds "ChangePlayer" focused.
    if (!padPressed && mainMenuIs(GetFocusedChild(), "ChangePlayer"))
        SetPadPressed(true);
    // The typed word is looked up only on a press and only with the debug switch on, so typing
    // alone resets nothing.
    if (gameDebugSwitch(DebugSwitch::Game_Chit) && dbgTypedWord("clea"))
        ResetAchievements();
    return answer;
}

int UIMainMenu::OnRelease(int code, int point)
{
    const int answer = dialog.IsOpen() ? dialog.OnRelease(code, point)
                                       : Core::UIMenuWithFade::OnRelease(code, point);
    // Raised wherever the button is let go, even when the release went to a dialog; a pad that is
    // already up stays put.
    SetPadPressed(false);
    return answer;
}

int UIMainMenu::OnChar(int character, int lParam)
{
    return dialog.IsOpen() ? dialog.OnChar(character, lParam)
                           : Core::UIMenuWithFade::OnChar(character, lParam);
}

int UIMainMenu::OnMouseMove(int buttons, int point)
{
    // Moves are ignored during the fades, so the focus does not follow the pointer then.
    if (m_screenState != 1)
        return 0;
    if (dialog.IsOpen()) {
        dialog.OnMouseMove(buttons, point);
        return 0;
    }
    if (IsHidden())
        return 0;
    menuTrackPointer(this, buttons, point);
    Core::UIMenuWithFade::OnMouseMove(buttons, point);
    // Dragging off "ChangePlayer" with the button held raises the pad at once. The tracking above
    // has to run first, so that the focused child is the one now under the pointer.
    if (padPressed && !mainMenuIs(GetFocusedChild(), "ChangePlayer"))
        SetPadPressed(false);
    return 0;
}

int UIMainMenu::OnWheel(float notches, int raw, int point)
{
    return dialog.IsOpen() ? dialog.OnWheel(notches, raw, point)
                           : Core::UIMenuWithFade::OnWheel(notches, raw, point);
}

void UIMainMenu::OnClosed()
{
    cProfile::Instance();
    // Both "Play" and a "ModeOk" that followed it end here, once the menu has closed.
    OpenLevelMenu();
}

} // namespace Menu
