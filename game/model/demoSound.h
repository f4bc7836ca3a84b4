// Transitional demo until the game's application flow exists: starts sound, loads the
// interface and music scripts and plays the menu music. The demo widgets' state sounds
// ("menu_click") come from the loaded interface script; GameDone unloads and ends it all.
#pragma once

void demoSoundStart();
