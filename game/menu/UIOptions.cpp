// The options dialog.
#include "game/menu/UIOptions.h"

#include "core/ui/uiLoader.h"
#include "engine/app/appMain.h"
#include "engine/base/strText.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/UISwitchBase.h"
#include "game/model/cProfile.h"
#include "game/model/gameMain.h"

namespace {

constexpr int kOptionsSoundKind = 0;
constexpr int kOptionsMusicKind = 1;

// Load creates the children in this order, which is also the order Draw goes through them.
constexpr const char* kOptionsChildren[] = {
    "Frame",    "Sign",      "Options", "OptionsOk",  "OptionsCancel", "MusicStr",
    "Music",    "SoundStr",  "Sound",   "Tips",       "TipsStr",       "Fullscreen",
    "FullscreenStr", "Cursor", "CursorStr", "Voices", "VoicesStr"};

// Letter case is ignored, which is what lets the child "Fullscreen" match "FullScreen" in
// OnCommand. A null window matches nothing.
bool optionsIs(const UIWnd* window, const char* name)
{
    return window && strCompareNoCase(window->GetName(), name) == 0;
}

bool optionsFullScreen()
{
    // Only the lowest bit of the answer counts as full screen.
    return (appIsFullScreen() & 1) != 0;
}

} // namespace

namespace Menu {

bool optionsBoxOn(UIWnd* box)
{
    // The cast gives null both for a null box and for a window that is no switch, so either reads
    // as off. Item 0 is off, item 1 is on.
    return dynamic_cast<UISwitchBase*>(box) && box->GetFocus() > 0;
}

void optionsSetBox(UIWnd* box, bool on)
{
    // Item 1 exists only when the switch has at least two children; a box with fewer is left as it
    // is.
    if (dynamic_cast<UISwitchBase*>(box) && box->GetChildCount() > 1)
        box->SetFocus(on ? 1 : 0, 1);
}

UIOptions* UIOptions::Create(cProfile* profile)
{
    auto* options = new UIOptions();
    // Set before Load, which reads the profile to fill the controls and to remember the values
    // Cancel puts back.
    options->profile = profile;
    options->Load(kOptionsFile, "Main");
    return options;
}

void UIOptions::Load(const char* file, const char* section)
{
    LoadLayout(file, section, "");
    // The children have to exist before the FindChild calls below; one that isn't found is skipped
    // without harm to the rest.
    for (const char* child : kOptionsChildren)
        uiCreateChildFromIni(this, file, child, true);
    if (profile) {
        if (UIWnd* sound = FindChild("Sound"))
            sound->SetValue(profile->sound);
        if (UIWnd* music = FindChild("Music"))
            music->SetValue(profile->music);
        optionsSetBox(FindChild("Tips"), profile->tipsOn);
        optionsSetBox(FindChild("Fullscreen"), optionsFullScreen());
        optionsSetBox(FindChild("Cursor"), profile->cursor);
        optionsSetBox(FindChild("Voices"), profile->voices);
        savedMusic = profile->music;
        savedSound = profile->sound;
        savedTips = profile->tipsOn;
        savedCursor = profile->cursor;
        savedVoices = profile->voices;
    }
    // Remembered even without a profile, because full screen belongs to the application and can be
    // switched from here either way.
    savedFullScreen = optionsFullScreen();
    ShiftToScreen();
}

int UIOptions::OnNotify(UIWnd* sender, int code)
{
    const bool music = optionsIs(sender, "Music");
    if (music || optionsIs(sender, "Sound")) {
        float value = sender->GetValue();
        // The ends snap so that a slider nearly at the bottom gives exactly 0, which is what
        // switches the kind off below: 0.02 becomes 0, 0.98 becomes 1, 0.5 stays.
        if (value < 0.03f)
            value = 0.0f;
        else if (value > 0.97f)
            value = 1.0f;
        sender->SetValue(value);
        // Gives the player something to judge the sound level by; it is started before the new
        // volume is set. Music gets no click.
        if (!music && code != 0)
            sndPlay("menu_click", kOptionsSoundKind);
        // Without a profile the slider still snaps, but neither the volume nor any setting
        // changes.
        if (profile) {
            sndSetMasterVolume(value, music ? kOptionsMusicKind : kOptionsSoundKind);
            if (music) {
                profile->music = value;
                profile->SetMusicOn(value > 0.0f);
            } else {
                profile->sound = value;
                profile->SetSoundOn(value > 0.0f);
            }
        }
        return 1;
    }
    if (optionsIs(sender, "DialogYes") || optionsIs(sender, "DialogNo") ||
        optionsIs(sender, "DialogCancel")) {
        Close(sender);
        return 1;
    }
    return UIDialog::OnNotify(sender, code);
}

void UIOptions::Cancel()
{
    if (profile) {
        sndSetMasterVolume(savedSound, kOptionsSoundKind);
        sndSetMasterVolume(savedMusic, kOptionsMusicKind);
        profile->sound = savedSound;
        profile->music = savedMusic;
        profile->tipsOn = savedTips != 0;
        profile->SetCursor(savedCursor != 0);
        profile->voices = savedVoices != 0;
    }
    // A switch is requested only if the mode now differs from the remembered one. After two
    // switches in the dialog the modes are equal again and nothing is requested.
    if (optionsFullScreen() != (savedFullScreen != 0))
        GameRequestFullScreenSwitch();
}

int UIOptions::OnCommand(UIWnd* sender)
{
    // The box's own state is read back and stored at once, so the setting works while the dialog
    // is open; writing the profile to disk waits for "OptionsOk".
    if (optionsIs(sender, "Tips") || optionsIs(sender, "Cursor") || optionsIs(sender, "Voices")) {
        const bool on = optionsBoxOn(sender);
        if (profile) {
            if (optionsIs(sender, "Tips"))
                profile->tipsOn = on;
            else if (optionsIs(sender, "Cursor"))
                profile->SetCursor(on); // the game cursor's switch follows through the hook
            else
                profile->voices = on;
        }
        return 1;
    }
    // The box isn't set here: Update copies the real mode into it, so it shows what the
    // application did and not what was asked.
    if (optionsIs(sender, "FullScreen")) {
        GameRequestFullScreenSwitch();
        return 1;
    }
    if (optionsIs(sender, "OptionsOk")) {
        if (profile) {
            // Settings are applied first, then the profile is saved.
            profile->ApplySettings();
            profile->SaveProfile(1);
        }
        Close(sender);
        return 1;
    }
    if (optionsIs(sender, "OptionsCancel")) {
        Cancel();
        Close(sender);
        return 1;
    }
    return UIDialog::OnCommand(sender);
}

int UIOptions::OnPress(int code, int point)
{
    // The answer keys come first; only a press they don't take reaches the dialog and its focused
    // child.
    if (PressAnswerKey(code, "OptionsOk", "OptionsCancel"))
        return 1;
    return UIDialog::OnPress(code, point);
}

int UIOptions::OnMouseMove(int buttons, int point)
{
    menuTrackPointer(this, buttons, point);
    return UIDialog::OnMouseMove(buttons, point);
}

int UIOptions::Update(int ms)
{
    // Runs on each update, so a switch made outside this dialog shows in the box too.
    optionsSetBox(FindChild("Fullscreen"), optionsFullScreen());
    return UIDialog::Update(ms);
}

int UIOptions::Draw()
{
    return DrawWithChildrenOnTop();
}

} // namespace Menu
