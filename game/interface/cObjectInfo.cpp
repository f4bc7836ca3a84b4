// The hint icon: showing, fading, hiding and filling the tooltip panel.
#include "game/interface/cObjectInfo.h"

#include "core/util/gameScreen.h"
#include "game/interface/cHintInfo.h"
#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cWorkersController.h"

#include <cmath>

namespace Icon {

namespace {
constexpr float kHintHiddenBelowAlpha = 10.0f;
constexpr int kHintProgressText = 256;
} // namespace

cObjectInfo::cObjectInfo()
{
    SetFlag(Map::OBJECT_CLICKABLE, false);
}

cObjectInfo::cObjectInfo(const cObjectInfo& other) = default;

cObjectInfo::~cObjectInfo()
{
    // The panel is shared and belongs to the factory, so the pointer is dropped without a delete.
    panel = nullptr;
}

Map::cObject* cObjectInfo::Clone()
{
    return new cObjectInfo(*this);
}

Map::cSubjectObject* cObjectInfo::GetOwner() const
{
    if (!gMap)
        return nullptr;
    // The cast gives null both for an id that finds no object and for an object that is not a
    // subject, so callers need a single null test.
    return dynamic_cast<Map::cSubjectObject*>(gMap->FindById(parentId));
}

void cObjectInfo::PrepareFade(float from, float to, int length)
{
    startAlpha = from;
    endAlpha = to;
    // A fade from 0 to 255 over 300 ms gives 0.85 alpha per ms. A length of zero gives speed 0
    // instead of a division by zero.
    speed = length > 0 ? (to - from) / static_cast<float>(length) : 0.0f;
    fadeTimer.SetPeriod(length);
    // Stopping the timer keeps an earlier fade from running on through the delay; Update or Hide
    // restarts it when the new fade is due.
    fadeTimer.Stop();
}

void cObjectInfo::Show()
{
    delayTimer.SetPeriod(kHintShowDelayMs);
    delayTimer.Restart();
    PrepareFade(0.0f, 255.0f, kHintFadeMs);
    SetFlag(Map::OBJECT_HIDDEN, false);
    hideRequested = false;
    showPending = true;
}

void cObjectInfo::Hide(bool delayed)
{
    if (showPending) {
        SetFlag(Map::OBJECT_HIDDEN, true);
        hideRequested = false;
        showPending = false;
        return;
    }
    if (IsHidden() || hideRequested) {
        showPending = false;
        return;
    }
    if (fadeTimer.IsStopped()) {
        PrepareFade(255.0f, 0.0f, kHintFadeMs);
        if (delayed) {
            delayTimer.SetPeriod(kHintHideDelayMs);
            delayTimer.Restart();
        } else {
            fadeTimer.Restart();
            alpha = startAlpha;
            delayTimer.Stop();
        }
    } else if (endAlpha == 255.0f) {
        // A running fade-in turns back over the part of it already spent.
        const float spent = fadeTimer.GetProgress();
        // 120 ms into a fade-in the progress is 0.4 and alpha about 102, so the way back also
        // lasts 120 ms and keeps the rate of 0.85 per ms.
        PrepareFade(alpha, 0.0f, static_cast<int>(std::lround(spent * kHintFadeMs)));
        fadeTimer.Restart();
    }
    hideRequested = true;
}

// Asking again to show an icon that is already visible does nothing. Calling Show each time would
// restart the delay and the fade from zero.
void cObjectInfo::SetHidden(bool hidden)
{
    if (hidden)
        Hide(false);
    else if (IsHidden() || hideRequested)
        Show();
}

bool cObjectInfo::UpdateAnimation(int dt)
{
    return cIcon::UpdateAnimation(dt);
}

bool cObjectInfo::Update(int dt)
{
    if (delayTimer.Update(dt)) {
        // The step that ends the delay only starts the fade at its first alpha; time is counted
        // against the fade from the next call on.
        fadeTimer.Restart();
        alpha = startAlpha;
    } else if (!fadeTimer.IsStopped()) {
        alpha += static_cast<float>(dt) * speed;
        if (fadeTimer.Update(dt)) {
            // Steps of dt rarely land on the end value, so it is set exactly. A fade to 0 then
            // falls under the limit and hides the icon, while one to 255 leaves it visible.
            alpha = endAlpha;
            if (alpha < kHintHiddenBelowAlpha)
                SetFlag(Map::OBJECT_HIDDEN, true);
        }
    }
    return false;
}

void cObjectInfo::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    // The delay timer serves both directions. Before a fade-in nothing may be drawn yet, but
    // before a delayed fade-out the hint must stay visible, which hideRequested tells apart.
    if (!delayTimer.IsStopped() && !hideRequested)
        return;
    const gPoint point =
        ClampToScreen(gPoint{static_cast<int>(x) + gameSideOffset(), static_cast<int>(y)});
    // With no fade running the hint is opaque, whatever alpha was left behind, as during the delay
    // before a fade-out.
    const int drawAlpha = fadeTimer.IsStopped() ? 255 : static_cast<int>(std::lround(alpha));
    // The result is not used, since true also covers a blocked hint that was laid out; the panel's
    // own hidden state decides about drawing.
    FillHint(point, drawAlpha);
    // The panel was laid out at the icon's screen point, side offset included.
    if (panel && !panel->IsHidden()) {
        panel->Draw();
        // BeginFill hands this height back as part of halfSize, so each layout works with the
        // height of the panel drawn before it.
        boundYS = panel->m_ys;
    }
}

sHintFill cObjectInfo::BeginFill(Map::cSubjectObject& owner, gPoint point, int drawAlpha) const
{
    sHintFill fill;
    fill.point = point;
    fill.halfSize = gPoint{boundXS, boundYS};
    fill.alpha = drawAlpha;
    fill.name = owner.GetDisplayName();
    fill.hint = owner.GetHint();
    return fill;
}

// Applies only to a clicked owner with a non-empty blocked hint, and uses Layout in place of Fill.
// The panel must not be null, which both FillHint versions check first.
bool cObjectInfo::FillBlocked(Map::cSubjectObject& owner, gPoint point, int drawAlpha)
{
    if (!owner.clicked)
        return false;
    const char* blocked = owner.GetBlockedHint();
    if (!blocked || !*blocked)
        return false;
    sHintFill fill = BeginFill(owner, point, drawAlpha);
    fill.blockedHint = blocked;
    fill.notAllowed = true;
    panel->Reset();
    panel->Layout(fill);
    return true;
}

bool cObjectInfo::FillHint(gPoint point, int drawAlpha)
{
    Map::cSubjectObject* owner = GetOwner();
    if (!owner || !gWorkersController || !panel) {
        // Nothing of another owner's is left to draw.
        if (panel)
            panel->SetHidden(true);
        return true;
    }
    char16_t text[kHintProgressText] = {};
    float fraction = 0.0f;
    bool shown = false;
    owner->GetProgress(text, &fraction, &shown);
    // Other hint icons fill the same panel, so its progress fields are overwritten before either
    // path below uses it.
    panel->showProgress = shown;
    panel->progress = fraction;
    panel->remainingForm = false;
    if (FillBlocked(*owner, point, drawAlpha))
        return true;

    sHintFill fill = BeginFill(*owner, point, drawAlpha);
    owner->GetHintKeys(&fill.gainKey, &fill.spendKey, &fill.thirdKey);
    const bool canPay = owner->GetOperationCost(&fill.gain, &fill.spend, &fill.third);
    const bool ordered = owner->clicked;
    // A shortfall is reported only once the owner is clicked. The next line also needs canPay, so
    // shortfall and notAllowed are never both set here.
    fill.shortfall = ordered && !canPay;
    fill.notAllowed = ordered && canPay && !owner->IsOperationAllowed();
    fill.exchange = owner->IsExchange();
    fill.infoAvailable = owner->IsInfoAvailable();
    // An owner that has not been clicked skips the blocked path above, so its blocked hint can
    // still reach the panel here.
    fill.blockedHint = owner->GetBlockedHint();
    panel->Fill(fill);
    return false;
}

} // namespace Icon
