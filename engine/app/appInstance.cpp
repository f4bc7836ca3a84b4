// Single instance: one running copy per identifier.
#include "engine/app/appMain.h"
#include "engine/app/appState.h"

#include "platform/os/osSingleInstance.h"

bool appCheckSingleInstance(const char* identifier)
{
    if (!identifier || !identifier[0])
        return false;
    if (osSingleInstance(identifier))
        return true;
    appFrame().instanceHeld = true;
    return false;
}
