#pragma once
// The player's language, as a phone reports its system language: the
// language's own code ("ru", "de", "en"), whatever the game is translated
// into; the texts pick their language from it (English unless Russian).
#include <string>
#include <string_view>

namespace engine {

// The first non-empty of LANGUAGE, LC_ALL, LC_MESSAGES and LANG decides, as
// the C library's message lookup does: "ru", "ru_RU.UTF-8", "ru:en" are all
// "ru"; "de_DE" is "de"; the C locale ("C", "POSIX", "C.UTF-8") is "en".
std::string SystemLanguage();

// The same rule over given values (nullptr counts as empty).
std::string LanguageFrom(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// True for the languages the game is translated into.
bool IsKnownLanguage(std::string_view code);

}  // namespace engine
