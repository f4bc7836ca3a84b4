// The in-level interface's windows in the game widget factory.
#pragma once

namespace Interface {

// Fills the factory's "resourceValue" row (start-up).
void RegisterWidgets();

} // namespace Interface
