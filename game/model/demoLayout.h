// Transitional demo until the game's application flow exists: a small window tree built from
// the layout "data/menu/demo.ini" and shown as a child of the root window.
//
// The tree starts at section "Main"; a section names its children with the keys "child0" to
// "child15" (the first absent one ends the list), whose positions are relative to the parent.
// Each child is made by `type` through the engine widget factory, else as a demo box (a filled
// rectangle coloured by its state); "stage", "select", "isIgnore" and "font" apply as in the
// game's layouts, and the demo's own key "value" goes to the widget's SetValue. The mouse
// focuses through the boxes and sprites down to the widget under it, Tab moves the focus on;
// clicked buttons change colour and the label "Status" shows what a widget last reported.
#pragma once

class UIWnd;

constexpr const char* kDemoLayoutFile = "data/menu/demo.ini";

// Builds the tree of file (kDemoLayoutFile for null) and adds it to parent; the screen window,
// or null when the file has no section "Main" or there is no parent.
UIWnd* demoLayoutOpen(UIWnd* parent, const char* file = nullptr);
