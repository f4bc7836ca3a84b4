// The engine widget factory: engine widgets made by their layout type name.
//
// Registering a widget type is one line in the table of uiWidgetTypes.cpp:
//     {"sprite", uiMakeWidget<UIWndSprite>},
#pragma once

class UIWnd;

using tUIWidgetMaker = UIWnd* (*)();
using tUIWidgetFactory = UIWnd* (*)(const char* typeName);

template <class T> UIWnd* uiMakeWidget()
{
    return new T();
}

struct sUIWidgetType {
    const char* name; // layout type name; null ends a table
    tUIWidgetMaker make;
};

// The engine's widget types, ended by an entry whose name is null.
extern const sUIWidgetType gUIWidgetTypes[];

// The entry of that name in a table ended by a null name, ASCII case ignored; null when none
// (also for a null table or name).
const sUIWidgetType* uiFindWidgetType(const sUIWidgetType* table, const char* name);

// A new engine widget of that type name (ASCII case ignored). A name outside the table goes to
// the outer factory when one is installed; otherwise, and for a null or empty name: null.
UIWnd* uiCreateWidget(const char* typeName);
// Installs the outer factory (null: none, as at start). Nothing in the program installs one.
void uiSetOuterWidgetFactory(tUIWidgetFactory factory);
