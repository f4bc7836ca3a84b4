// The engine widget factory: the type table, then the outer factory.
#include "engine/ui/uiFactory.h"

#include "engine/base/strText.h"

namespace {

tUIWidgetFactory gOuterFactory = nullptr;

} // namespace

const sUIWidgetType* uiFindWidgetType(const sUIWidgetType* table, const char* name)
{
    if (!table || !name)
        return nullptr;
    // The first match wins, so a later entry with the same name is never reached.
    for (const sUIWidgetType* type = table; type->name; ++type)
        if (strCompareNoCase(type->name, name) == 0)
            return type;
    return nullptr;
}

UIWnd* uiCreateWidget(const char* typeName)
{
    if (!typeName || !typeName[0])
        return nullptr;
    // The engine table is asked first, so an outer factory cannot replace an engine type. Nothing
    // here keeps the new widget.
    if (const sUIWidgetType* type = uiFindWidgetType(gUIWidgetTypes, typeName))
        return type->make();
    return gOuterFactory ? gOuterFactory(typeName) : nullptr;
}

void uiSetOuterWidgetFactory(tUIWidgetFactory factory)
{
    gOuterFactory = factory;
}
