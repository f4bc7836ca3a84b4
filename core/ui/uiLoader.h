// The layout loader: one child window from one section of a layout file.
//
// Keys every child section shares, applied after the widget's own Load: "type" (the layout
// type name for Core::CreateWidgetByType; a name no factory knows makes no child), "stage" (the
// state: 0 ignore, the default, 1 normal, 2 active, 3 press), "select" (the selection bits:
// value x 2, masked with 6), "isIgnore" (hidden), "font" (the child's own font). The docked
// loader also reads "dockY" (-1 top edge, 0 centre, 1 bottom edge of the parent) and
// "center_to_center_x" (centre the child on the parent's centre line).
#pragma once

class UIWnd;

// Creates the child by type, loads it, applies the shared keys, gives it the parent's font
// when it has none, attaches it (UIWnd::AddChild, which also focuses it), loads its own font
// and, with move, moves it by the parent's position (layout coordinates relative to the
// parent). The child, or null when no factory knows its type or there is no parent.
UIWnd* uiCreateChildFromIni(UIWnd* parent, const char* path, const char* section, bool move);

// As uiCreateChildFromIni without the move; then the child is moved by the parent's anchor
// point: x = parent x + xs / 2 (minus the child's xs / 2 with center_to_center_x), y = parent
// y + ys / 2, the parent's y with dockY -1, its bottom edge with dockY 1.
UIWnd* uiCreateDockedChildFromIni(UIWnd* parent, const char* path, const char* section);
