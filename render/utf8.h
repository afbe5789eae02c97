#pragma once
// Reading UTF-8 text one code point at a time (the game's strings are UTF-8,
// Cyrillic included).
#include <string>
#include <string_view>

namespace render {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `text[pos]` and advances `pos` past it.
// Malformed bytes (stray continuation bytes, overlong forms, surrogates,
// truncated sequences) decode as U+FFFD and advance by one byte, so a bad
// string still shows where it went wrong instead of vanishing.
char32_t NextCodePoint(std::string_view text, size_t& pos);

std::u32string DecodeUtf8(std::string_view text);

}  // namespace render
