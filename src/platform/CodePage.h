#ifndef VOMEL_CODEPAGE_H
#define VOMEL_CODEPAGE_H

#include <string>

// The Windows ANSI code page that corresponds to a locale, and the codec name
// the connections use for it. Plain functions so they can be checked on values.

// Code page for a locale codeset ("ISO-8859-2", "KOI8-R", "CP1251", "UTF-8", ...).
// For UTF-8 (which has no code page of its own) the language ("ru", "cs", ...)
// chooses the code page its Windows installations use. Unknown: 1252.
int codePageFromCodeset(const std::string& codeset, const std::string& language);

// Codec name for a code page: "CP437" ... "CP1258", "KOI8R"; "CP1252" for the rest.
std::string codecNameFromCodePage(int codePage);

// Language part of a locale name: "ru_RU.UTF-8" gives "ru"; "C" and "POSIX" give "".
std::string localeLanguage(const std::string& localeName);

// Code page of the process's current LC_CTYPE locale (set with setlocale first).
int systemCodePage();

#endif
