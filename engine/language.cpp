#include "engine/language.h"

#include <cstdlib>

namespace engine {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The language code at the front of a locale name ("de" of "de_DE.UTF-8"),
// lower case; empty when the name starts with no letters.
std::string CodeOf(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (!IsLetter(c) || code.size() == 8) break;
    code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return code;
}

}  // namespace

std::string LanguageFrom(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {language, lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    const std::string code = CodeOf(value);
    // The C locale names no language; a code of one letter is no code.
    if (code.size() < 2 || code == "posix") return "en";
    return code;
  }
  return "en";
}

std::string SystemLanguage() {
  return LanguageFrom(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool IsKnownLanguage(std::string_view code) { return code == "en" || code == "ru"; }

}  // namespace engine
