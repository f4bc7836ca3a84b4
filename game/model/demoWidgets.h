// Transitional demo menu of the game widgets, opened from the demo screen's "OpenWidgets"
// button: a tree built like the demo screen's (demoLayout.h) from "data/menu/demowidgets.ini",
// without the demo sprites under it.
//
// Buttons by name: "Back" returns to the demo screen; "Replay" shows the "anim" window "Intro"
// again and restarts it; "Highlight" switches the frame "FrameBig" between its two picture
// sets. Every other report goes to the label "Status" as on the demo screen.
#pragma once

class UIWnd;

constexpr const char* kDemoWidgetsFile = "data/menu/demowidgets.ini";

// The demo menu's screen, not yet attached; null when the file has no section "Main".
UIWnd* demoWidgetsCreate();
