// The subject object's look: hover, the signs and the drawing through the disappear fade.
#include "game/map/cSubjectObject.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/interface/cObjectInfo.h"

#include <cmath>

namespace Map {

// Shows and hides the hint and focus marker as the mouse enters and leaves, and draws the object
// with its sign and effects. Hovering is refused while the object is closed or its operation is
// started or walking. Draw fades the object by the disappear timer, then lets ChooseSign pick at
// most one sign from the state that the operation side leaves behind.
bool cSubjectObject::OnMouseOver(gPoint)
{
    if (closed || operation.state == Game::OperationState::Started ||
        operation.state == Game::OperationState::Walking)
        return false;
    // While work goes on the hint stays as it is, but the hover is still accepted and the marker
    // can still appear.
    if (operation.state != Game::OperationState::Working)
        if (cObject* hint = FindHintChild())
            hint->SetHidden(false);
    if (IsOperable())
        if (cObject* marker = FindChildByName(kFocusMarkerChild))
            marker->SetHidden(false);
    SetOrdered(false);
    return true;
}

void cSubjectObject::OnMouseOut(gPoint)
{
    if (cObject* hint = FindHintChild()) {
        auto* info = dynamic_cast<Icon::cObjectInfo*>(hint);
        // After at least one refusal an info hint is closed through its own Hide; other hints are
        // simply hidden. The count is reset below, after this test has used it.
        if (refusalCount >= 1 && info)
            info->Hide(true);
        else
            hint->SetHidden(true);
    }
    if (cObject* marker = FindChildByName(kFocusMarkerChild))
        marker->SetHidden(true);
    refusalCount = 0;
}

// The first match wins: unreachable, yes playing, yes held, no playing, no held. A running timer
// asks for the animation, a held sign for its last frame, and an empty choice draws nothing.
cSubjectObject::sSignChoice cSubjectObject::ChooseSign()
{
    if (unreachable)
        return {&unreachableSign, true};
    if (!yesSign.timer.IsStopped())
        return {&yesSign, false};
    if (signShown)
        return {&yesSign, true};
    if (!noSign.timer.IsStopped())
        return {&noSign, false};
    if (!noSignHold.IsStopped())
        return {&noSign, true};
    return {};
}

void cSubjectObject::DrawSign(gPoint point)
{
    const sSignChoice choice = ChooseSign();
    if (!choice.sign)
        return;
    if (choice.lastFrame) {
        const int32_t frames = choice.sign->FrameCount();
        // Frames count from 0, so 12 frames give index 11; a sign without frames falls back to
        // index 0.
        choice.sign->DrawFrameAt(point, frames > 0 ? frames - 1 : 0);
    } else {
        choice.sign->DrawAtInt(point);
    }
}

void cSubjectObject::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context)) {
        // The fade is written to a copy, so the caller's context keeps its alpha for whatever is
        // drawn next.
        sDrawContext faded = *context;
        // A period of 0 is left out because it is the divisor. With period 500 and value 125,
        // alpha is 0.75 * 255, rounded to 191.
        if (!disappearTimer.IsStopped() && disappearTimer.period > 0)
            faded.alpha = static_cast<int32_t>(
                std::lround((1.0f - static_cast<float>(disappearTimer.value) /
                                        static_cast<float>(disappearTimer.period)) *
                            255.0f));
        cObject::Draw(&faded);
        if (!IsHidden()) {
            const gPoint corner{
                static_cast<int>(std::lround(x)) + gameSideOffset() + context->x + boundX - boundXS,
                static_cast<int>(std::lround(y)) + context->y + boundY - boundYS};
            DrawSign(corner);
        }
    }
    // Effects are rendered even when the context is unusable or the object is hidden; empty slots
    // are skipped.
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
}

} // namespace Map
