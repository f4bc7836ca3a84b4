/*
 * Ties the widget name "resourceValue" to the maker that builds a UIResourceValue.
 */
#include "game/interface/interfaceWidgets.h"

#include "core/ui/uiGameFactory.h"
#include "game/interface/UIResourceValue.h"

namespace Interface {

void RegisterWidgets()
{
    Core::SetWidgetMaker("resourceValue", uiMakeWidget<UIResourceValue>);
}

} // namespace Interface
