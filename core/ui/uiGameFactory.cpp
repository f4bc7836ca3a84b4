// The game widget factory: the type table first, then the engine factory.
#include "core/ui/uiGameFactory.h"

#include "core/ui/UIAnimWnd.h"
#include "core/ui/UIArrowsMarker.h"
#include "core/ui/UIBoxLayout.h"
#include "core/ui/UIColorText.h"
#include "core/ui/UIFade.h"
#include "core/ui/UIFrame.h"
#include "core/ui/UIFrameExt.h"
#include "core/ui/UIFrameV.h"
#include "core/ui/UIFloatingButton.h"
#include "core/ui/UIGlowButton.h"
#include "core/ui/UIHint.h"
#include "core/ui/UIIconWithNumber.h"
#include "core/ui/UINewAnimScroll.h"
#include "core/ui/UINewAnimSwitch.h"
#include "core/ui/UINewAnimWnd.h"
#include "core/ui/UIParticleWnd.h"
#include "core/ui/UIRollingSprite.h"
#include "core/ui/UIRotatingGlow.h"
#include "core/ui/UIScrollWnd.h"
#include "core/ui/UITableLayout.h"
#include "core/ui/UITypingText.h"
#include "core/ui/UIWavingWnd.h"
#include "core/ui/UIWndWithMouseTest.h"

namespace Core {

// Table order is lookup order. The game fills "resourceValue", "gameLogo", "menuButton",
// "caustic" and "fxcaustic" at start-up.
sUIWidgetType gGameWidgetTypes[] = {
    {"box", uiMakeWidget<UIBoxLayout>},
    {"hint", uiMakeWidget<UIHint>},
    {"colorText", uiMakeWidget<UIColorText>},
    {"typingText", uiMakeWidget<UITypingText>},
    {"fade", uiMakeWidget<UIFade>},
    {"floatButton", uiMakeWidget<UIFloatingButton>},
    {"wndMouse", uiMakeWidget<UIWndWithMouseTest>},
    {"frame", uiMakeWidget<UIFrame>},
    {"frameExt", uiMakeWidget<UIFrameExt>},
    {"frameV", uiMakeWidget<UIFrameV>},
    {"table", uiMakeWidget<UITableLayout>},
    {"iconWithNumber", uiMakeWidget<UIIconWithNumber>},
    {"rollingSprite", uiMakeWidget<UIRollingSprite>},
    {"anim", uiMakeWidget<UIAnimWnd>},
    {"newAnim", uiMakeWidget<UINewAnimWnd>},
    {"newAnimBtn", uiMakeWidget<UINewAnimSwitch>},
    {"newAnimScroll", uiMakeWidget<UINewAnimScroll>},
    {"arrowsMarker", uiMakeWidget<UIArrowsMarker>},
    {"rotatingGlow", uiMakeWidget<UIRotatingGlow>},
    {"resourceValue", nullptr},
    {"gameLogo", nullptr},
    {"wavingWnd", uiMakeWidget<UIWavingWnd>},
    {"particleWnd", uiMakeWidget<UIParticleWnd>},
    {"glowButton", uiMakeWidget<UIGlowButton>},
    {"scrollWnd", uiMakeWidget<UIScrollWnd>},
    {"menuButton", nullptr},
    {"caustic", nullptr},
    {"fxcaustic", nullptr},
    {nullptr, nullptr},
};

// The game table is asked before the engine factory, so a row with a maker wins over an engine
// type of the same name.
UIWnd* CreateWidgetByType(const char* typeName)
{
    const sUIWidgetType* type = uiFindWidgetType(gGameWidgetTypes, typeName);
    // Both tests are needed: the name may have no row, or a row such as "gameLogo" whose maker is
    // still null.
    if (type && type->make)
        return type->make();
    // The engine's answer is returned as it is, so callers must be ready for null.
    return uiCreateWidget(typeName);
}

// Changes the shared table, so it affects later CreateWidgetByType calls but no window already
// made. It only refills existing rows and cannot add a name.
bool SetWidgetMaker(const char* typeName, tUIWidgetMaker maker)
{
    const sUIWidgetType* found = uiFindWidgetType(gGameWidgetTypes, typeName);
    // Must come before the subtraction below, which needs a pointer into the table.
    if (!found)
        return false;
    // The lookup result is const, so the row is reached again by its index. Pointer subtraction
    // counts rows, not bytes: a match on "hint", the second row, gives 1.
    gGameWidgetTypes[found - gGameWidgetTypes].make = maker;
    return true;
}

} // namespace Core
