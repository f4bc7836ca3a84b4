// The spreadsheet reader of the localisation: the first sheet of an OpenDocument
// content.xml. Row 1 names the languages, column 0 holds the keys, column 1 is not read.
#pragma once

#include "engine/base/gString.h"

#include <cstddef>
#include <string>
#include <unordered_map>

// Texts by upper-cased key.
using locTable = std::unordered_map<std::string, gWString>;

// A key upper-cased: ASCII a-z become A-Z, every other byte stays.
std::string locUpperKey(const char* key);

// Adds one text per key from the column of language (ASCII case ignored; else the last
// "en" column of row 1; else none, and every text is empty): a cell repeated by
// "table:number-columns-repeated" spans that many columns, other elements of a row take
// none; a cell's text is that of its first paragraph from the first text on, up to the first
// element other than the spacing elements text:s (text:c spaces), text:tab and
// text:line-break ("\n"), which add their characters; a row with an empty key
// gives nothing; the first row of a key wins; a row without a cell in the column gives the
// empty text. False (table untouched) when the XML does not parse or holds no sheet.
bool locReadSheet(const void* xml, size_t size, const char* language, locTable* table);
