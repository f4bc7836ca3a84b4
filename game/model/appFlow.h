// The application flow: from the start to the logo screens, from the logo to the start-up
// stages and the first screen after them.
#pragma once

// The flow's first step (GameInit): starts sound, loads "data/snd/logoSounds.ini" and makes the
// first logo screen the screen.
void AppStart();

// Opened by the logo chain's end (UILogo calls it through the opener GameInit sets): unloads
// "data/snd/logoSounds.ini", runs the start-up stages and shows the first screen. Until the
// application-loading screen exists, the stages are the demo's stand-in ones (demoStartup.h)
// run at once, and the screen is the demo screen.
void OpenApplicationLoading();
