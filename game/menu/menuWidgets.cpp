/*
 * Ties widget type names to makers of the menu's window classes, so the factory can build them by
 * name; note that "caustic" makes UIWaterMenu and "fxcaustic" makes UICaustic.
 */
#include "game/menu/menuWidgets.h"

#include "core/ui/uiGameFactory.h"
#include "game/menu/UICaustic.h"
#include "game/menu/UIGameLogo.h"
#include "game/menu/UIMainMenuButton.h"
#include "game/menu/UIWaterMenu.h"

namespace Menu {

void RegisterWidgets()
{
    Core::SetWidgetMaker("gameLogo", uiMakeWidget<UIGameLogo>);
    Core::SetWidgetMaker("menuButton", uiMakeWidget<UIMainMenuButton>);
    Core::SetWidgetMaker("caustic", uiMakeWidget<UIWaterMenu>);
    Core::SetWidgetMaker("fxcaustic", uiMakeWidget<UICaustic>);
}

} // namespace Menu
