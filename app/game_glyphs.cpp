/*
 * Finds the characters the game can show and prints them as a comma-separated list of Unicode
 * ranges. Strings from the asset folder's JSON files and from the code are decoded into a sorted
 * set of code points, which is then folded into runs. A file that cannot be read or parsed throws
 * DataError, so it never silently shortens the list.
 */
#include "app/game_glyphs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/data_error.h"
#include "engine/file_read.h"
#include "game/loading_controller.h"
#include "render/utf8.h"
#include "ui/localization.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool IsAscii(const std::string& text) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test without the
  // cast.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A scene's or template's texts are the values of "text" (a Text component)
// and of the dialog's "titles" and "messages"; any other string that is not
// plain ASCII is taken too, so a text under a key of its own is not missed.
void CollectTexts(const nlohmann::json& value, const std::string& key, std::vector<std::string>& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (key == "text" || key == "titles" || key == "messages" || !IsAscii(text)) out.push_back(text);
  } else if (value.is_object()) {
    for (const auto& [name, item] : value.items()) CollectTexts(item, name, out);
  } else if (value.is_array()) {
    // Items inherit the array's key, so both strings of "titles": ["A", "B"] are taken although
    // they are ASCII.
    for (const auto& item : value) CollectTexts(item, key, out);
  }
}

}  // namespace

std::vector<std::string> EveryGameText(const std::string& assetDir) {
  std::vector<std::string> texts;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(assetDir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the order of texts, and which bad file
  // is reported first, the same between runs.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = file.string();
    std::string text;
    if (std::string why = engine::ReadDataFile(name, text); !why.empty()) throw engine::DataError(name + ": " + why);
    // The shape files have comments; the others parse the same with or without.
    nlohmann::json data;
    try {
      data = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
      throw engine::DataError(name + ": not valid JSON: " + e.what());
    }
    CollectTexts(data, "", texts);
  }
  for (std::string& text : game::LocalizationController::EveryText()) texts.push_back(std::move(text));
  texts.push_back(game::LoadingLocalization::kRussianCaption);
  return texts;
}

std::vector<char32_t> GameGlyphs(const std::string& assetDir) {
  std::set<char32_t> glyphs;
  // Printable ASCII is included whatever the files hold.
  for (char32_t c = 0x20; c < 0x7f; ++c) glyphs.insert(c);
  for (const std::string& text : EveryGameText(assetDir))
    for (char32_t c : render::DecodeUtf8(text))
      if (c != '\n') glyphs.insert(c);
  return {glyphs.begin(), glyphs.end()};
}

// Needs ascending input without duplicates, as GameGlyphs returns from its set. For example 0x41,
// 0x42, 0x43, 0x401 gives "U+0041-0043,U+0401"; empty input gives an empty string.
std::string UnicodeRanges(const std::vector<char32_t>& sorted) {
  std::string out;
  // Even two eight-digit values need only 20 bytes with the terminator.
  char hex[24];
  for (size_t i = 0; i < sorted.size();) {
    size_t last = i;
    while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1) ++last;
    if (last == i) {
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(sorted[i]));
    } else {
      std::snprintf(hex, sizeof hex, "U+%04X-%04X", static_cast<unsigned>(sorted[i]), static_cast<unsigned>(sorted[last]));
    }
    if (!out.empty()) out += ',';
    out += hex;
    i = last + 1;
  }
  return out;
}

int ListGlyphs(const std::string& assetDir) {
  std::printf("%s\n", UnicodeRanges(GameGlyphs(assetDir.empty() ? LEAPFIN_ASSET_DIR : assetDir)).c_str());
  return 0;
}

}  // namespace app
