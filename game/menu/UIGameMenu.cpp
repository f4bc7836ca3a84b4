// The pause menu.
#include "game/menu/UIGameMenu.h"

#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"
#include "game/menu/UIOptions.h"
#include "game/model/appFlow.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"

namespace {

// Runs the pause menu and the dialogs it opens. A button that needs confirming opens a question
// and stores its action in pendingAction; the dialog's answer returns through OnCommand, which
// clears the action or calls Resume to carry it out. While a dialog is open it receives the input
// instead of the menu.
constexpr int kGameMenuKeyEscape = 27;

bool gameMenuIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

} // namespace

namespace Menu {

UIGameMenu* UIGameMenu::Create()
{
    auto* menu = new UIGameMenu();
    menu->Load(kGameMenuFile, "Main");
    return menu;
}

void UIGameMenu::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    for (const char* child : {"Continue", "Restart", "Options", "Exit", "lblPause", "Back"})
        uiCreateChildFromIni(this, file, child, false);
    SetName("GameMenu");
    MoveBy(gameSideOffset(), 0);
}

void UIGameMenu::Restart()
{
    SetHidden(false);
    // Resume acts on this value, so clearing it makes a plain "Continue" or Esc only close the
    // menu.
    pendingAction = GameMenuNone;
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        child->Restart();
}

int UIGameMenu::OnCommand(UIWnd* sender)
{
    struct sQuestion {
        const char* name;
        int32_t action;
    };
    // Each name serves twice, as the button's name and as the dialog's text section: "Exit" opens
    // the question of section "Exit" and stores GameMenuExit.
    static constexpr sQuestion kQuestions[] = {
        {"Exit", GameMenuExit}, {"Abort", GameMenuAbort}, {"Restart", GameMenuRestart}};

    if (gameMenuIs(sender, "Continue")) {
        Resume();
    } else if (gameMenuIs(sender, "Options")) {
        dialog.Open(UIOptions::Create(cProfile::Instance()));
        pendingAction = GameMenuOptions;
    } else if (gameMenuIs(sender, "DialogNo") || gameMenuIs(sender, "OptionsOk") ||
               gameMenuIs(sender, "OptionsCancel") || gameMenuIs(sender, "ScoresOk")) {
        // The sender is a child of the dialog being dropped, so this branch returns instead of
        // handing it to the base window.
        dialog.Drop();
        pendingAction = GameMenuNone;
        return 1;
    } else if (gameMenuIs(sender, "DialogYes")) {
        dialog.Drop();
        // Update reads this flag after the dialog's step to learn that the answer was accepted
        // during it. The stored action must survive until Resume, so it is not cleared here.
        answerAccepted = true;
        Resume();
        return 1;
    } else {
        for (const sQuestion& question : kQuestions) {
            if (gameMenuIs(sender, question.name)) {
                dialog.Open(ShowDialog(question.name));
                pendingAction = question.action;
                break;
            }
        }
    }
    return UIWnd::OnCommand(sender);
}

void UIGameMenu::Resume()
{
    // The parent is told first and the menu hidden next, so both are done before a level is left
    // or restarted.
    if (m_parent)
        m_parent->OnCommand(this);
    SetHidden(true);
    switch (pendingAction) {
    case GameMenuExit:
    case GameMenuAbort:
        LeaveLevel();
        OpenLevelMenu();
        break;
    case GameMenuRestart:
        // With a view the leave step runs the level-exit hook itself, once.
        gameRestartLevel();
        break;
    default:
        break;
    }
}

int UIGameMenu::OnPress(int code, int point)
{
    // An open dialog takes every key, so Esc answers the dialog and does not also resume play.
    if (dialog.IsOpen())
        return dialog.OnPress(code, point);
    const int answer = UIWnd::OnPress(code, point);
    if (code == kGameMenuKeyEscape) {
        Resume();
        return 1;
    }
    return answer;
}

int UIGameMenu::OnRelease(int code, int point)
{
    if (dialog.IsOpen())
        dialog.OnRelease(code, point);
    else
        UIWnd::OnRelease(code, point);
    return 0;
}

int UIGameMenu::OnMouseMove(int buttons, int point)
{
    if (IsHidden())
        return 0;
    // The menu's own buttons get no focus or move while a dialog is open.
    if (dialog.IsOpen()) {
        dialog.OnMouseMove(buttons, point);
        return 0;
    }
    menuTrackPointer(this, buttons, point);
    UIWnd::OnMouseMove(buttons, point);
    return 0;
}

int UIGameMenu::Update(int ms)
{
    if (IsHidden())
        return 0;
    if (dialog.IsOpen()) {
        dialog.Update(ms);
        // The accepted answer may have left or restarted the level inside dialog.Update, so the
        // menu's windows are not updated after it.
        if (answerAccepted)
            return 1;
    }
    return UIWnd::Update(ms);
}

int UIGameMenu::Draw()
{
    if (IsHidden())
        return 0;
    UIWnd::Draw();
    // Drawn after the menu, so the dialog's dim covers the menu's buttons as well.
    dialog.Draw();
    return 0;
}

} // namespace Menu
