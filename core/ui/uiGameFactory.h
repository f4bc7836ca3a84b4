// The game widget factory: game widgets made by their layout type name, every other name
// handed to the engine factory (uiCreateWidget).
//
// The rows are looked up in table order, ASCII case ignored. Core rows carry their maker; the
// game's own rows (interface and menu windows) stay empty until the game fills them at
// start-up with SetWidgetMaker, since core cannot name game classes. A row without a maker is
// passed over, so its name goes on to the engine factory.
#pragma once

#include "engine/ui/uiFactory.h"

class UIWnd;

namespace Core {

// The game widget types, ended by a row whose name is null.
extern sUIWidgetType gGameWidgetTypes[];

// A new window of that layout type name with its defaults; null when neither factory knows
// the name (also for a null or empty name).
UIWnd* CreateWidgetByType(const char* typeName);

// Fills the maker of the row of that name (null empties it); false when there is no such row.
bool SetWidgetMaker(const char* typeName, tUIWidgetMaker maker);

} // namespace Core
