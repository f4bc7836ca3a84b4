// Window-system switches shared with the engine's diagnostics.
#pragma once

// Every window draws its bounds outline while set.
extern bool uiShowBounds;
// Layout-edit mode: windows can be picked and moved with the mouse while set.
extern bool uiEditMode;
