// The menu windows in the game widget factory.
#pragma once

namespace Menu {

// Fills the factory's "gameLogo", "menuButton", "caustic" and "fxcaustic" rows (start-up).
void RegisterWidgets();

} // namespace Menu
