// The transitional demo text: a line in each demo font, in English and in Russian from the
// localisation, and a line in the built-in font, drawn below the demo sprites until the game's
// own screens exist. The title-font line blinks (a periodic timer: 0 to 255 alpha and back
// each second, then half a second unseen).
#pragma once

void demoTextLoad();         // loads both demo fonts and the texts of both languages
void demoTextUpdate(int ms); // one update step of the blinking
int demoTextBlinkAlpha();    // 0..255
void demoTextDraw();         // the lines at the bottom of the screen
void demoTextUnload();       // releases the fonts
