// Minimal forms of application-frame functions until the frame lands.
#include "engine/app/appApi.h"

// Minimal form until the application frame lands: the locale table is the frame's.
const char* appGetSystemLanguage()
{
    return "en";
}
