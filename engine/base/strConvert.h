// Conversions between UTF-8, UTF-16 and Windows code page 1251.
// Every returned buffer comes from memAlloc (release with memFree) and is terminated;
// a null or empty input gives a buffer holding only the terminator. Invalid input
// sequences become U+FFFD, as the system converters do with default flags.
#pragma once

char*     strToUtf8(const char16_t* text);                    // wide -> UTF-8
char16_t* strToWide(const char* text);                        // UTF-8 -> wide
char*     strWideToUtf8N(const char16_t* text, int byteLength); // byteLength / 2 units
char16_t* strUtf8ToWideN(const char* text, int byteCount);
char16_t* strAnsiToWideN(const char* text, int byteCount);    // code page 1251 -> wide
char*     strAnsiToUtf8(const char* text, int byteCount);     // code page 1251 -> UTF-8

// Length of the UTF-8 sequence starting at bytes: 1 for available <= 0 or a byte below
// 0x80; 2 to 5 for a lead byte followed (within available) by its continuation bytes;
// 0 for anything else. Overlong forms and surrogates are not rejected.
int  strUtf8SequenceLength(const char* bytes, int available);
bool strIsValidUtf8(const char* bytes, int length);           // every sequence length > 0

// Convert into a caller buffer of size units; the text is cut (at a whole character)
// to fit and always terminated. At most 65535 wide characters are copied.
void strUtf8ToWideBuf(const char* text, char16_t* buffer, int size);
void strWideToUtf8Buf(const char16_t* text, char* buffer, int size);
