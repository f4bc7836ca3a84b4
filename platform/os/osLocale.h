// Locale: the user's language as a Windows primary language identifier.
//
// The identifier is a locale number whose low bits (masked with 0x1FF) are the primary
// language: 9 English, 25 Russian, 7 German and so on. The POSIX locale names the language
// by its ISO 639 code, which osLocaleLanguageId maps to that number.
#pragma once

#include <string>

// The language of the messages locale: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
// "C", "POSIX" or none set gives 9 (English, as an unconfigured system speaks it).
int osGetUserLanguageId();

// The primary language identifier of a locale name such as "ru_RU.UTF-8", "de", "pt-BR"
// or "sr_RS@latin" (the code before "_", "-", "." or "@", any letter case). "C", "POSIX" and
// an empty name give 9; a language without a Windows number gives 0 (neutral).
int osLocaleLanguageId(const std::string& localeName);
