// Text helpers over zero-terminated narrow (8-bit, UTF-8 by convention) and wide
// (16-bit, UTF-16) texts.
#pragma once

#include <cstddef>

// Maximum number of characters any wide copy takes.
constexpr int kWideCopyMax = 65535;

// -1, 0 or 1; ASCII letters compare without case, other bytes as signed chars;
// 1 when either text is null.
int strCompareNoCase(const char* a, const char* b);

// Copies at most count - 1 characters and terminates; returns where copying stopped in
// text. Nothing is written when a pointer is null or count < 1 (result: text).
const char* strCopyN(char* buffer, const char* text, int count);

// Copies text into a buffer of size units, cut at a whole character (never inside a UTF-8
// sequence, never between the halves of a surrogate pair), always terminated. Nothing for a
// null buffer or text or size < 1.
void strCopyWholeChars(char* buffer, const char* text, int size);
void wstrCopyWholeChars(char16_t* buffer, const char16_t* text, int size);
// The first length bytes of text, cut back to the start of a UTF-8 sequence that they end
// inside (by its lead byte); length itself when they end at a whole character.
int strWholeCharsLength(const char* text, int length);

// Copies at most kWideCopyMax characters and the terminator; nothing when either is null.
void wstrCopy(char16_t* buffer, const char16_t* text);

// Copies at most count characters and writes the terminator after them
// (the buffer holds count + 1 units); nothing when either is null.
void wstrCopyN(char16_t* buffer, const char16_t* text, int count);

// Appends text after the buffer's current text; returns where it begins (null when
// either is null).
char16_t* wstrAppend(char16_t* buffer, const char16_t* text);

int wstrLength(const char16_t* text); // units before the terminator; 0 for null

bool strIsAscii(const char* text); // no byte with the top bit set

// Frees the memAlloc text in *slot and stores a memAlloc copy of text (at most 65534
// characters); a null text leaves the slot null.
void strAssign(char** slot, const char* text);
void strFree(char** slot); // frees *slot when set; slot becomes null

// printf-style formatting into buffer of size bytes; never writes past it (the text is
// cut and terminated). Returns the number of characters written.
int strPrintf(char* buffer, int size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
