#include "engine/language.h"

#include <cstdlib>

namespace engine {

std::string LanguageFrom(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {language, lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    const std::string_view v(value);
    return v.substr(0, 2) == "ru" ? "ru" : "en";
  }
  return "en";
}

std::string SystemLanguage() {
  return LanguageFrom(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool IsKnownLanguage(std::string_view code) { return code == "en" || code == "ru"; }

}  // namespace engine
