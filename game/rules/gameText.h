// Texts with a number put in: a localised text is never used as a printf format, so a stray
// "%s", "%n" or a second "%d" in a translation reads nothing.
#pragma once

// Into out (size bytes, always terminated when size > 0): text with count written in place of
// its first "%d"; every other character, '%' included, as it stands. Cut to fit. Null text:
// empty.
void gameTextWithCount(char* out, int size, const char* text, int count);
