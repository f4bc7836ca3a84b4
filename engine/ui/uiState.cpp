// The window system's engine-wide state.
#include "engine/ui/uiApi.h"

UIWnd* uiRootWnd = nullptr;
bool uiShowBounds = false;
bool uiEditMode = false;
