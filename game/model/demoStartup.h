// Transitional start-up stages of the demo, standing in for the stages the application-loading
// screen will run: the interface and music sounds scripts, the demo sprites and texts, and the
// menu music. The demo widgets' state sounds ("menu_click") come from the interface script;
// GameDone unloads and ends it all.
#pragma once

void demoStartupStages();
