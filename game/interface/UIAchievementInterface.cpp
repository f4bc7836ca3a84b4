// The achievement pop-ups: the host's queue and the pads' rise, stay and fall.
#include "game/interface/UIAchievementInterface.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/uiKeys.h"
#include "game/rules/cEventRegistry.h"

namespace {

// Shows achievement pads one at a time from a queue owned by the host. Only the head pad is
// updated, drawn and given input; the others wait with their timers standing still. Each pad rises
// from the bottom edge, stays, sinks and then reports that it is done, at which point the host
// deletes it and the next one takes its turn. The sound plays when a pad becomes the head, not
// when it is queued behind another.
constexpr const char* kAchievementSound = "AchievementGet";
constexpr int kMouseRight = 2;

} // namespace

namespace Interface {

// ---- The host ------------------------------------------------------------------------------------

UIAchievementInterface::~UIAchievementInterface()
{
    // The queue holds plain pointers, so pads still waiting have to be deleted here.
    for (int i = 0; i < queue.Count(); ++i)
        delete queue.At(static_cast<unsigned>(i));
}

void UIAchievementInterface::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    SetName(Interface::UIAchievementInterface::kName);
}

void UIAchievementInterface::ShowAchievement(const char16_t* text)
{
    auto* pad = new UIAchPad();
    // Load has to come before FindChild, since it creates the "Message" child.
    pad->Load(kFile, kPadSection);
    if (text)
        if (UIWnd* message = pad->FindChild("Message"))
            message->SetText(text);
    pad->Start();
    queue.PushBack(pad);
    // Checked after the push: a count of 1 means this pad is the head already. Otherwise Update
    // plays the sound when its turn comes.
    if (queue.Count() == 1)
        sndPlay(kAchievementSound, 0);
}

int UIAchievementInterface::Update(int ms)
{
    if (IsHidden())
        return 0;
    // A nonzero result means the pad has finished sinking. It is deleted and popped before Head is
    // asked again, so the second call sees the next pad or null.
    if (UIAchPad* head = Head(); head && head->Update(ms)) {
        delete head;
        queue.PopFront();
        if (Head())
            sndPlay(kAchievementSound, 0);
    }
    return UIWnd::Update(ms);
}

int UIAchievementInterface::Draw()
{
    if (IsHidden())
        return 0;
    const int result = UIWnd::Draw();
    if (UIAchPad* head = Head())
        head->Draw();
    return result;
}

int UIAchievementInterface::OnPress(int code, int point)
{
    // While a pad is up it takes every press, and the host's own handling is not reached.
    if (UIAchPad* head = Head())
        return head->OnPress(code, point);
    return UIWnd::OnPress(code, point);
}

bool UIAchievementInterface::HitTest(int px, int py)
{
    // With an empty queue nothing is hit, so the host's own area does not catch the mouse.
    UIAchPad* head = Head();
    return head && head->HitTest(px, py);
}

void UIAchievementInterface::OnEvent(const Game::cEvent&) {}

// ---- A pad ---------------------------------------------------------------------------------------

void UIAchPad::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    uiCreateChildFromIni(this, file, "Message", true);
    uiCreateChildFromIni(this, file, "Pad", true);
    MoveBy(gameSideOffset(), 0);
}

void UIAchPad::Start()
{
    state = RISING;
    timer.SetPeriod(kMoveMs);
    timer.Restart();
}

int UIAchPad::OnPress(int code, int point)
{
    if (code == UI_MOUSE_LEFT || code == kMouseRight) {
        gamePostEvent(GameEvent::AchPadClicked);
        // A click ends the stay early: the pad goes straight to sinking with a full move period.
        state = SINKING;
        timer.SetPeriod(kMoveMs);
        timer.Restart();
    }
    return UIWnd::OnPress(code, point);
}

void UIAchPad::MoveToY(int y)
{
    uiMoveTo(this, gPoint{m_x, y});
}

// Returns 1 only in the call in which sinking ends. One more call on a finished pad would set it
// back to NEW and return 0, so the caller has to act on that 1 at once.
int UIAchPad::Update(int ms)
{
    if (state == DONE) {
        state = NEW;
        return 0;
    }
    timer.Update(ms);
    const int bottom = gameScreenHeight();
    // The travel is the pad's height plus a margin, which lifts its lower edge clear of the
    // screen's bottom by that margin.
    const float rise = static_cast<float>(m_ys + kRiseExtra);
    switch (state) {
    case RISING:
        if (timer.IsStopped()) {
            timer.SetPeriod(kStayMs);
            timer.Restart();
            state = STAYING;
        } else {
            // On a screen 768 high with a rise of 120, a progress of 0.25 puts the top edge at
            // 738.
            MoveToY(bottom - static_cast<int>(rise * timer.GetProgress()));
        }
        break;
    case STAYING:
        if (timer.IsStopped()) {
            state = SINKING;
            timer.SetPeriod(kMoveMs);
            timer.Restart();
        }
        break;
    case SINKING:
        if (!timer.IsStopped()) {
            // The same path reversed: at a progress of 0.25, 90 of the 120 pixels remain and the
            // top edge is at 678.
            MoveToY(bottom - static_cast<int>(rise * (1.0f - timer.GetProgress())));
        } else {
            // Puts the top edge exactly on the screen's bottom, so the pad is out of sight
            // whatever the last step left.
            MoveToY(bottom);
            state = DONE;
        }
        break;
    default:
        break;
    }
    return state == DONE ? 1 : 0;
}

} // namespace Interface
