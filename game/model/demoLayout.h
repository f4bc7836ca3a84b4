// Transitional demo until the game's application flow exists: a small window tree built from
// the layout "data/menu/demo.ini", made the screen with the screen switch.
//
// The tree starts at section "Main"; a section names its children with the keys "child0" to
// "child15" (the first absent one ends the list), whose positions are relative to the parent.
// A child with a `type` is made by the layout loader (game and engine widgets); one without is
// a demo box (a filled rectangle coloured by its state) to which "stage", "select", "isIgnore"
// and "font" apply as in the game's layouts. The windows a layout container ("box", "table")
// names are made for the container's own parent and then listed in the container, as the game
// does. The demo's own key "value" goes to the widget's SetValue. The mouse focuses through
// the boxes and sprites down to the widget under it, Tab moves the focus on; clicked buttons
// change colour and the label "Status" shows what a widget last reported.
#pragma once

class UIWnd;

constexpr const char* kDemoLayoutFile = "data/menu/demo.ini";

// Builds the tree of file (kDemoLayoutFile for null); the screen window, not yet attached, or
// null when the file has no section "Main".
UIWnd* demoLayoutCreate(const char* file = nullptr);
