// Minimal form of the window-system switches, until the window system lands: the flags
// themselves, which nothing draws yet.
#include "engine/ui/uiApi.h"

bool uiShowBounds = false;
bool uiEditMode = false;
