// The game-mode dialog.
#include "game/menu/UIGameModeMenu.h"

#include "core/ui/UINewAnimSwitch.h"
#include "core/ui/uiLoader.h"
#include "engine/base/strText.h"
#include "game/menu/levelMapShown.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

#include <string>

namespace {

// Keeps three mode switches acting as one choice and writes that choice to the profile on
// confirmation. Load marks the profile's mode, a click on a switch moves the mark through
// SelectMode, and "ModeOk" makes OnCommand read the switch states back. Until then the choice
// lives in the switches alone, so cancelling has nothing to undo. Commands, unused keys and
// pointer moves then go on to UIDialog.
constexpr int kModeCount = 3;

bool modeMenuIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

Core::UINewAnimSwitch* modeSwitch(UIWnd* dialog, int mode)
{
    // Null when the layout has no child of that name or the child is of another class, so callers
    // test the result.
    return dynamic_cast<Core::UINewAnimSwitch*>(dialog->FindChild(gameModeName(mode)));
}

} // namespace

namespace Menu {

UIGameModeMenu* UIGameModeMenu::Create(cProfile* profile)
{
    auto* dialog = new UIGameModeMenu();
    // Must be set before Load, which reads it to mark the current mode; with null the switches
    // stay as the layout made them.
    dialog->profile = profile;
    dialog->Load(kGameModeFile, "Main");
    return dialog;
}

void UIGameModeMenu::Load(const char* file, const char* section)
{
    LoadLayout(file, section, nullptr);
    for (const char* child : {"Frame", "Title", "ModeOk", "ModeCancel"})
        uiCreateChildFromIni(this, file, child, true);
    for (int mode = 0; mode < kModeCount; ++mode) {
        const std::string name = gameModeName(mode);
        for (const std::string& child : {name + "Str", name + "Description", name})
            uiCreateChildFromIni(this, file, child.c_str(), true);
    }
    if (profile)
        SelectMode(profile->mode);
    ShiftToScreen();
}

void UIGameModeMenu::SelectMode(int mode)
{
    for (int each = 0; each < kModeCount; ++each) {
        if (Core::UINewAnimSwitch* button = modeSwitch(this, each)) {
            button->SetSwitchState(each == mode ? 1 : 0);
            button->OnFocusChanged();
        }
    }
}

int UIGameModeMenu::OnCommand(UIWnd* sender)
{
    if (modeMenuIs(sender, "ModeOk")) {
        for (int mode = 0; mode < kModeCount; ++mode) {
            const Core::UINewAnimSwitch* button = modeSwitch(this, mode);
            // With a null profile no switch passes here, so confirming changes no mode.
            if (!button || button->GetSwitchState() != 1 || !profile)
                continue;
            // Compared after SetMode, so confirming the mode already in use writes no save.
            const int before = profile->mode;
            profile->SetMode(mode);
            // The new mode is kept at once, not only when its progress is next saved.
            if (profile->mode != before)
                profile->SaveProfile(2);
        }
        levelMapForgetShown();
    } else if (sender && !modeMenuIs(sender, "ModeCancel")) {
        // A mode switch: the three act as one choice; the command then goes on like any other.
        const int mode = gameModeFromName(sender->GetName());
        // A result of 3 or more is no mode and leaves the switches as they are.
        if (mode < kModeCount)
            SelectMode(mode);
    }
    return UIDialog::OnCommand(sender);
}

int UIGameModeMenu::OnPress(int code, int point)
{
    // A key taken as an answer ends here and does not reach UIDialog::OnPress.
    if (PressAnswerKey(code, "ModeOk", "ModeCancel"))
        return 1;
    return UIDialog::OnPress(code, point);
}

int UIGameModeMenu::OnMouseMove(int buttons, int point)
{
    menuTrackPointer(this, buttons, point);
    return UIDialog::OnMouseMove(buttons, point);
}

int UIGameModeMenu::Draw()
{
    return DrawWithChildrenOnTop();
}

} // namespace Menu
