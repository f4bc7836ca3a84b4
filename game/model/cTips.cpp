// The tip window: opening, closing, the arrow, input and drawing.
#include "game/model/cTips.h"

#include "core/anim/cAnimationManager.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/ui/uiTree.h"
#include "core/util/gameProblem.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/ui/UISwitchBase.h"
#include "engine/ui/uiApi.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kTipsPi = 3.14159265f;
constexpr int kTipsWideOffset = 171; // the side offset the tip positions are written for
constexpr int kTipsButtonLeft = 1;
constexpr int kTipsButtonRight = 2;

float tipsRadians(int degrees)
{
    return static_cast<float>(degrees) * kTipsPi / 180.0f;
}

// The children of a tip, in the order they are made: the switch, its label, the OK button,
// the text (its name made from the tip number) and the panel.
void tipsMakeChildren(UIWnd* window, int tip)
{
    char text[16];
    strPrintf(text, sizeof(text), "Text%d", tip);
    for (const char* section : {"Tips", "TipsStr", "OK", static_cast<const char*>(text), "Back"})
        uiCreateChildFromIni(window, Game::cTips::kFile, section, true);
}

// A switch is ticked when an item after the first is chosen; another widget by its value.
bool tipsSwitchTicked(UIWnd* widget)
{
    if (!widget)
        return false;
    if (dynamic_cast<UISwitchBase*>(widget))
        return widget->GetFocus() > 0;
    return widget->GetValue() != 0.0f;
}

// Whether the tip has a text to show: the "Text<n>" section's name, through the localisation.
bool tipsHasText(int tip)
{
    char section[16];
    strPrintf(section, sizeof(section), "Text%d", tip);
    const char16_t* text = iniGetText(Game::cTips::kFile, section, "name", u"");
    return text && text[0];
}

// Whether the tip waits for a click on its object.
bool tipsMustClick(int tip)
{
    char section[16];
    strPrintf(section, sizeof(section), "Tip%d", tip);
    return iniGetInt(Game::cTips::kFile, section, "MustClickOnObject", 0) != 0;
}

void tipsMoveChild(UIWnd* window, const char* name, int dx, int dy)
{
    if (UIWnd* child = window->FindChild(name))
        child->MoveBy(dx, dy);
}

} // namespace

namespace Game {

cTips::cTips()
{
    arrowBob.Setup(kBobPeriod, 0.0f, 2.0f * kTipsPi);
    arrowBob.Restart();
    if (const Core::cAnimationPlayer* record = Core::gAnimationManager.Get("ObjectHint_Arrow")) {
        arrowAnim = *record;
        arrowAnim.Start(0);
    }
}

void cTips::ShowTip(int tip, int32_t target, int32_t xOffset, int32_t yOffset)
{
    Close();
    if (!enabled || tip < 0 || tip >= kTipCount)
        return;
    // A must-click tip whose object is missing could never be closed.
    if (tipsMustClick(tip) && target != 0 && !tipFindObject(target)) {
        gameReportProblem("tip %d not shown: the object it waits for is missing", tip);
        return;
    }
    // A blank panel would stop the level for nothing: the tip counts as shown, so one line says so.
    if (!tipsHasText(tip)) {
        shown[tip] = 1;
        gameReportProblem("tip %d not shown: it has no text in %s", tip, kFile);
        return;
    }
    Load(tip);
    targetNameId = target;
    PlaceArrowAt(target);
    arrowX += xOffset;
    arrowY += yOffset;
    gamePostEvent(GameEvent::TipShown, [tip](cEvent& e) { e.param0 = tip; });
}

void cTips::Load(int tip)
{
    if (tip < 0 || tip >= kTipCount)
        return;
    RemoveTipChildren();
    currentTip = tip;
    targetNameId = tipTargetNameId(tip);
    shown[tip] = 1;
    LoadFromIni(kFile, "Main", false);
    tipsMakeChildren(this, tip);
    if (UIWnd* tipsSwitch = FindChild("Tips"); dynamic_cast<UISwitchBase*>(tipsSwitch))
        tipsSwitch->SetFocus(0, 1); // not ticked

    char section[16];
    strPrintf(section, sizeof(section), "Tip%d", tip);
    mustClick = tipsMustClick(tip);
    if (mustClick) {
        if (UIWnd* ok = FindChild("OK"))
            ok->SetHidden(true);
        tipsMoveChild(this, "Tips", 0, kSwitchDrop);
        tipsMoveChild(this, "TipsStr", 0, kSwitchDrop);
    }
    const int x = Core::LimitCoord(iniGetInt(kFile, section, "x", 0));
    const int y = Core::LimitCoord(iniGetInt(kFile, section, "y", 0));
    // [Main] places the panel on a 1024 screen: without a place of its own the tip moves into
    // the middle of a wider one.
    int dx = gameSideOffset(), dy = 0;
    if (x != 0 && y != 0) {
        const UIWnd* panel = FindChild("Back");
        const int panelX = panel ? panel->m_x : 0;
        const int panelY = panel ? panel->m_y : 0;
        dx = x - panelX + gameSideOffset() - kTipsWideOffset;
        dy = y - panelY;
    }
    for (int i = 0; i < GetChildCount(); ++i)
        ChildAt(i)->MoveBy(dx, dy);
    arrowShown = iniGetInt(kFile, section, "isArrow", 0) != 0;
    if (arrowShown) {
        arrowX = Core::LimitCoord(iniGetInt(kFile, section, "arrowX", 0));
        arrowY = Core::LimitCoord(iniGetInt(kFile, section, "arrowY", 0));
        SetArrowAngle(iniGetInt(kFile, section, "angle", 0));
    }
}

void cTips::Close(bool post)
{
    if (!IsTipShown())
        return;
    if (tipsSwitchTicked(FindChild("Tips")))
        enabled = false;
    RemoveTipChildren();
    const int closed = currentTip;
    currentTip = kTipNone;
    targetNameId = 0;
    mustClick = false;
    arrowShown = false;
    arrowAngle = 0.0f;
    arrowMirror = false;
    if (!post)
        return;
    const int off = enabled ? 0 : 1;
    gamePostEvent(GameEvent::TipClosed, [closed, off](cEvent& e) {
        e.param0 = closed;
        e.param1 = off;
    });
}

int32_t cTips::GetTargetNameId() const
{
    return IsTipShown() ? targetNameId : 0;
}

void cTips::SetArrowAngle(int degrees)
{
    if (degrees < 0)
        degrees += 360;
    else if (degrees > 360)
        degrees -= 360;
    arrowAngle = tipsRadians(degrees);
    arrowMirror = degrees < 46 || degrees > 224;
}

// Left half: right of the object, pointing left; right half: left of it, turned by 180. The
// picture points left, so turned by the angle it points back at the object: never mirrored.
void cTips::PlaceArrowAt(int32_t nameId)
{
    const Map::cObject* target = tipFindObject(nameId);
    if (!target)
        return;
    const int32_t x = static_cast<int32_t>(target->x);
    const int32_t w = target->boundXS;
    arrowShown = true;
    arrowY = static_cast<int32_t>(target->y);
    if (x < gameScreenWidth() / 2) {
        arrowX = x + w + kArrowGap;
        SetArrowAngle(0);
    } else {
        arrowX = x - w - kArrowGap;
        SetArrowAngle(180);
    }
    arrowMirror = false;
}

// The children leave the window at once; their deletion waits for the end of the step, as a
// child (the OK button) may be closing the tip from its own handler.
void cTips::RemoveTipChildren()
{
    while (UIWnd* child = ChildAt(0)) {
        uiRemoveChild(this, child);
        uiRetireWindow(child);
    }
}

int cTips::OnPress(int code, int point)
{
    if (!IsTipShown())
        return 0;
    const int px = uiPointX(point), py = uiPointY(point);
    const bool button = code == kTipsButtonLeft || code == kTipsButtonRight;
    UIWnd* panel = FindChild("Back");
    if (button && panel && panel->HitTest(px, py))
        return UIWnd::OnPress(code, point);
    const int32_t target = GetTargetNameId();
    if (!mustClick || target == 0) {
        Close();
        return 1;
    }
    if (gMap) {
        const Map::cObject* object = gMap->PickObject(gPoint{px - gameSideOffset(), py});
        if (object && object->nameId == target)
            Close();
    }
    return 0;
}

int cTips::OnMouseMove(int buttons, int point)
{
    uiTrackMouseOverChildren(this, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int cTips::OnCommand(UIWnd* sender)
{
    if (sender && strCompareNoCase(sender->GetName(), "OK") == 0) {
        Close();
        return 1;
    }
    return 0;
}

int cTips::Update(int ms)
{
    arrowBob.Update(ms);
    arrowAnim.Update(ms);
    return UIWnd::Update(ms);
}

int cTips::Draw()
{
    if (!IsTipShown())
        return 0;
    if (arrowShown) {
        const float shift = std::fabs(kBobAmplitude * std::sin(arrowBob.current));
        const gPointF point{static_cast<float>(arrowX + gameSideOffset()) +
                                std::cos(arrowAngle) * shift,
                            static_cast<float>(arrowY) + std::sin(arrowAngle) * shift};
        arrowAnim.DrawRotated(arrowAngle, point, arrowMirror ? -1.0f : 1.0f, 1.0f);
    }
    return UIWnd::Draw();
}

} // namespace Game
