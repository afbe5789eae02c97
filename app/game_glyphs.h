#pragma once
// The characters the game's texts use, in both languages: the browser page
// packs its fonts cut down to them (tools/web-build.sh asks the game with
// --list-glyphs), which makes them a twentieth of their size.
#include <string>
#include <vector>

namespace app {

// Every text the game can show: the texts of the scene data below
// `assetDir` (the English ones) and of the localization's tables.
std::vector<std::string> EveryGameText(const std::string& assetDir);

// The code points of those texts and every printable ASCII character (the
// numbers and counts made in play), sorted, each once.
std::vector<char32_t> GameGlyphs(const std::string& assetDir);

// Code points as the font subsetter takes them: "U+0020-007E,U+0401,U+0410-044F".
std::string UnicodeRanges(const std::vector<char32_t>& sorted);

// `--list-glyphs`: prints UnicodeRanges(GameGlyphs(assetDir)) and a newline;
// an empty `assetDir` is the asset folder the program was built with.
int ListGlyphs(const std::string& assetDir);

}  // namespace app
