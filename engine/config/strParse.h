// Number parsers of the INI functions: decimal only, no exponent, no hex, no locale.
#pragma once

// 0 for null; skips spaces and tabs; one optional "-" or "+"; decimal digits into a
// 32-bit integer (wrapping on overflow) up to the first other character.
int strParseInt(const char* text);

// 0 for null; skips spaces and tabs; optional sign; integer digits (32-bit, wrapping);
// after a "." the fraction digits; (fraction / divisor + integer) * sign in single
// precision. "1e5" gives 1, "1,5" gives 1. Fraction digits past the 18th change nothing.
float strParseFloat(const char* text);

// Locale-independent "%d" and "%f" (six decimals) into buffer of size bytes.
void strFormatInt(char* buffer, int size, int value);
void strFormatFloat(char* buffer, int size, float value);
