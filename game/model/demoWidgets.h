// Transitional demo menu of the game widgets, opened from the demo screen's "OpenWidgets"
// button: trees built like the demo screen's (demoLayout.h) from "data/menu/demowidgets.ini",
// without the demo sprites under them, two pages: section "Main", then section "Page2".
//
// Buttons by name: "Back" returns to the demo screen (from the second page: to the first);
// "Next" opens the second page; "Replay" shows the "anim" window "Intro" again and restarts it;
// "Highlight" switches the frame "FrameBig" between its two picture sets; "Retype" empties the
// typing text "Typing" and restarts it; "More" raises the numbers of the icons "IconFood" and
// "IconGold" (then their Trigger); "Full" makes the node-animation buttons "Full" and "Lean"
// disappear and "Return" (inside the showcase, which plays its reaction act) brings them back.
// The scroll window "Rows" and the bar "RowsBar" keep in step: each one's report sets the
// other's value.
// The particle windows "FireWork" and "MapFire" (inside "Rows") start with the second page;
// "FireStart", "FireStop", "FireStopNow" and the "Map..." ones start them, stop them softly or
// stop them at once.
// The typing text's report, the showcase's act ends and every other report go to the label
// "Status" as on the demo screen. The hint shows while the mouse is over "HintButton".
#pragma once

class UIWnd;

constexpr const char* kDemoWidgetsFile = "data/menu/demowidgets.ini";

// The demo menu's first page, not yet attached; null when the file has no section "Main".
UIWnd* demoWidgetsCreate();
