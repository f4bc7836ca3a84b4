// The quest dialog window.
#include "game/interface/UIQuestWnd.h"

#include "core/anim/N_Animation.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"
#include "engine/app/appClock.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"

#include <cmath>

namespace {

// Plays one dialog's node animation track by track, alternating between playing, when Update
// advances the track time, and holding, when a prompt pulses until a release moves on. ShowDialog
// sets up the animation before either phase can run. Close is the common way out, for a dialog
// without an animation as well as after the last track, and leaves the animation null, so the
// methods called between dialogs have to allow for that.
constexpr float kQuestPulsePhase = 3.14159f;
constexpr float kQuestAmplitude = 255.0f;
constexpr float kQuestCentreX = 512.0f, kQuestCentreY = 384.0f;

} // namespace

namespace Interface {

UIQuestWnd::UIQuestWnd() : seed(static_cast<int32_t>(appGetTime())) {}

UIQuestWnd::~UIQuestWnd()
{
    delete animation;
}

void UIQuestWnd::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    uiCreateChildFromIni(this, file, "PressAnyKey", true);
    SetName("QuestWnd");
    MoveBy(gameSideOffset(), 0);
}

bool UIQuestWnd::HasNextTrack() const
{
    if (!animation)
        return false;
    const int index = animation->GetTrackIndex();
    // A negative index is refused first, because -1 + 1 would otherwise pass track 0 off as the
    // next one.
    return index >= 0 && animation->IsTrackIndexValid(index + 1);
}

void UIQuestWnd::ShowDialog(int number)
{
    SetHidden(false);
    holding = 0;
    char section[32];
    strPrintf(section, sizeof(section), "dialog%d", number);
    strCopyWholeChars(animationDirectory,
                      iniGetString(kDialogsFile, section, "animationDirectory", ""), kNameBytes);
    strCopyWholeChars(animationName, iniGetString(kDialogsFile, section, "anim", ""), kNameBytes);
    // The earlier dialog's animation goes even when the new section names none, so the null test
    // below speaks for this dialog alone.
    delete animation;
    animation = nullptr;
    if (animationName[0]) {
        animation = new N_Animation(0);
        animation->Load(animationName, nullptr, 1, animationDirectory);
    }
    if (!animation) {
        Close(); // nothing would ever end it
        return;
    }
    animation->SetFlagTree(1);
    animation->SelectTrack("1");
    animation->Instantiate(&seed);
    time = animation->GetTrackStart();
    inputLock.SetPeriod(kInputLockMs);
    inputLock.Restart();
    sndPlay("ShowQuest", 0);
}

void UIQuestWnd::Close()
{
    SetHidden(true);
    // The parent's handler runs while the animation still exists. It must not destroy this window
    // or show a new dialog from there, since the lines below would then touch a dead object or
    // delete the new animation.
    if (m_parent)
        m_parent->OnCommand(this);
    delete animation;
    animation = nullptr;
}

int UIQuestWnd::Update(int ms)
{
    if (IsHidden())
        return 0;
    inputLock.Update(ms);
    if (!holding && animation) {
        time += static_cast<float>(ms) / 1000.0f;
        if (!(animation->GetTrackEnd() > time)) {
            if (!HasNextTrack()) {
                Close();
                return 0;
            }
            holding = 1;
            pulse.Setup(kPulseMs, 0.0f, kQuestPulsePhase);
            pulse.Restart();
        }
    }
    // The sine turns phase 0, pi / 2 and pi into alpha 0, 255 and 0, so the repeats join without a
    // jump.
    if (holding)
        if (UIWnd* prompt = FindChild("PressAnyKey"))
            prompt->SetAlpha(static_cast<int>(std::sin(pulse.current) * kQuestAmplitude));
    pulse.Update(ms);
    return UIWnd::Update(ms);
}

int UIQuestWnd::OnRelease(int code, int point)
{
    // The hold is not asked for, so once the lock has run out a release also cuts a playing track
    // short. On the last track nothing is skipped and Update closes the window at its end.
    if (inputLock.IsStopped() && HasNextTrack()) {
        animation->SetTrackIndex(animation->GetTrackIndex() + 1);
        time = animation->GetTrackStart();
        holding = 0;
        pulse.timer.Stop();
    }
    for (int i = 0; UIWnd* child = ChildAt(i); ++i)
        child->OnRelease(code, point);
    return 0;
}

int UIQuestWnd::OnMouseMove(int, int point)
{
    uiTrackMouseOverChildren(this, point);
    return 0;
}

int UIQuestWnd::Draw()
{
    if (IsHidden())
        return 0;
    if (animation)
        animation->Draw(time, kQuestCentreX + static_cast<float>(gameSideOffset()), kQuestCentreY,
                        1.0f, 1.0f, 1.0f, 0.0f);
    if (holding)
        UIWnd::Draw();
    return 0;
}

} // namespace Interface
