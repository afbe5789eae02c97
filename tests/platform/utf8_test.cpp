/*
 * Runs a table of byte strings through DecodeUtf8 and compares each result with the expected code
 * points; a failure prints the row's label.
 */
#include "render/utf8.h"

#include <gtest/gtest.h>

namespace platform {

using namespace ::render;
namespace {

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string want;
  };
  const char32_t bad = kReplacementCharacter;
  // Malformed input costs one replacement per rejected byte, not one per sequence: ED A0 80 would
  // spell the surrogate U+D800, so it yields three.
  const Case cases[] = {
      {"ascii", "Go!", U"Go!"},
      {"cyrillic", "загрузка", U"загрузка"},
      {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
      {"four bytes", "\xF0\x9F\x90\x9F", U"\U0001F41F"},
      {"stray continuation byte", "a\x80z", {U'a', bad, U'z'}},
      {"truncated at the end", "a\xD0", {U'a', bad}},
      {"lead byte without its continuation", "\xD0z", {bad, U'z'}},
      {"overlong slash", "\xC0\xAF", {bad, bad}},
      {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
      {"empty", "", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.want) << c.what;
}

}  // namespace
}  // namespace platform
