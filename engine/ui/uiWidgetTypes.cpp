// The engine widget types by layout type name: one line per type, compared without case.
#include "engine/ui/UIEditIE.h"
#include "engine/ui/UIProgress.h"
#include "engine/ui/UIProgress2.h"
#include "engine/ui/UISwitchSelect.h"
#include "engine/ui/UITextStatic.h"
#include "engine/ui/UIWndLabel.h"
#include "engine/ui/uiFactory.h"

const sUIWidgetType gUIWidgetTypes[] = {
    {"sprite", uiMakeWidget<UIWndSprite>},    {"ieButton", uiMakeWidget<UIWndButtonIE>},
    {"text", uiMakeWidget<UITextStatic>},     {"label", uiMakeWidget<UIWndLabel>},
    {"switch", uiMakeWidget<UISwitchBase>},   {"progress", uiMakeWidget<UIProgress>},
    {"progress2", uiMakeWidget<UIProgress2>}, {"switchselect", uiMakeWidget<UISwitchSelect>},
    {"ieEdit", uiMakeWidget<UIEditIE>},       {nullptr, nullptr},
};
