// The transitional demo text: a line in each demo font, in English and in Russian from the
// localisation, and a line in the built-in font, drawn below the demo sprites until the game's
// own screens exist.
#pragma once

void demoTextLoad();   // loads both demo fonts and the texts of both languages
void demoTextDraw();   // the lines at the bottom of the screen
void demoTextUnload(); // releases the fonts
