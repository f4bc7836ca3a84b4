// The engine widget types by layout type name: one line per type, compared without case.
#include "engine/ui/uiFactory.h"

const sUIWidgetType gUIWidgetTypes[] = {
    {nullptr, nullptr},
};
