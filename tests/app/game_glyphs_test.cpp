// The browser page's fonts are cut down to the characters of the game's
// texts (--list-glyphs, tools/web-fonts.sh): a text the list misses would
// show holes on the page, in one language or the other.
#include "app/game_glyphs.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <vector>

#include "../game/flow_world.h"
#include "engine/ui.h"
#include "game/loading_controller.h"
#include "render/utf8.h"
#include "ui/dialog.h"
#include "ui/localization.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::LocalizationController;

// Every text a running game holds in `language`: each UI text of the
// gameplay scene (after the localization has run), the dialog's titles and
// messages, the tutorial tips, the ad stand-ins' and the turn screen's words.
std::vector<std::string> TextsShownIn(const std::string& language) {
  flow_testing::WorldOptions options;
  options.language = language;
  flow_testing::FlowWorld world(options);
  std::vector<std::string> texts;
  world.scene().ForEachObject([&](engine::GameObject& o) {
    if (const auto* t = o.GetComponent<engine::Text>()) texts.push_back(t->text);
  });
  const game::Dialog* dialog = world.scene().FindComponent<game::Dialog>(true);
  texts.insert(texts.end(), dialog->titles.begin(), dialog->titles.end());
  texts.insert(texts.end(), dialog->messages.begin(), dialog->messages.end());
  for (int m = 0; m < 8; ++m)
    texts.push_back(LocalizationController::LocalizedMessage(LocalizationController::TutorialMessage(m), language));
  const game::AdWords ad = game::AdWordsFor(language);
  texts.insert(texts.end(), {ad.title, ad.closesIn, ad.seconds, ad.banner});
  const game::TurnWords turn = game::TurnWordsFor(language);
  texts.insert(texts.end(), {turn.title, turn.line});
  if (language == "ru") texts.push_back(game::LoadingLocalization::kRussianCaption);
  return texts;
}

// "U+0451 in 'ещё'" for each character of `texts` that `has` says is not there.
template <typename Has>
std::vector<std::string> Missing(const std::vector<std::string>& texts, Has has) {
  std::vector<std::string> missing;
  for (const std::string& text : texts) {
    for (char32_t c : render::DecodeUtf8(text)) {
      if (c == '\n' || has(c)) continue;
      missing.push_back(UnicodeRanges({c}) + " in '" + text + "'");
    }
  }
  return missing;
}

TEST(GameGlyphs, UnicodeRangesJoinRunsOfNeighbours) {
  struct Case {
    std::vector<char32_t> glyphs;
    const char* want;
  };
  const Case cases[] = {
      {{}, ""},
      {{0x41}, "U+0041"},
      {{0x20, 0x21, 0x22, 0x41}, "U+0020-0022,U+0041"},
      {{0x41, 0x43}, "U+0041,U+0043"},
      {{0x44f, 0x451, 0x1f41f}, "U+044F,U+0451,U+1F41F"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnicodeRanges(c.glyphs), c.want);
}

// The list is made from the data and the localization's tables, not from a
// running game: every text the running game holds, in both languages, must
// be in it all the same.
TEST(GameGlyphs, HoldEveryCharacterOfEveryTextTheGameShowsInBothLanguages) {
  const std::vector<char32_t> glyphs = GameGlyphs(LEAPFIN_ASSET_DIR);
  ASSERT_TRUE(std::is_sorted(glyphs.begin(), glyphs.end()));
  auto listed = [&](char32_t c) { return std::binary_search(glyphs.begin(), glyphs.end(), c); };
  for (const char* language : {"en", "ru"}) {
    const std::vector<std::string> texts = TextsShownIn(language);
    ASSERT_GT(texts.size(), 40u) << language;
    EXPECT_EQ(Missing(texts, listed), std::vector<std::string>{}) << language;
  }
  // Cut down indeed: the Latin letters, and the Cyrillic ones Russian uses.
  EXPECT_TRUE(listed(U'ё') && listed(U'ж') && listed(U'~'));
  EXPECT_FALSE(listed(U'Ж') || listed(U'é'));
}

// The fonts as the page gets them: cut down by tools/web-fonts.sh (with
// Debian's fonttools, where installed) to the list, each must still draw
// every text of both languages.
TEST(GameGlyphs, TheCutDownFontsDrawEveryTextOfBothLanguages) {
  if (std::system("command -v pyftsubset >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no pyftsubset here (Debian's fonttools; tools/install-deps.sh web installs it)";
  const fs::path out = fs::temp_directory_path() / ("leapfin-fonts-" + std::to_string(::getpid()));
  const std::string script = std::string(LEAPFIN_TEST_DIR) + "/../tools/web-fonts.sh";
  const std::string command = "bash '" + script + "' '" + UnicodeRanges(GameGlyphs(LEAPFIN_ASSET_DIR)) + "' '" +
                              out.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> texts = TextsShownIn("en");
  for (std::string& t : TextsShownIn("ru")) texts.push_back(std::move(t));
  for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansCondensed"}) {
    const fs::path file = out / (std::string(name) + ".ttf");
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    stbtt_fontinfo font{};
    ASSERT_TRUE(!bytes.empty() && stbtt_InitFont(&font, bytes.data(), 0)) << file;
    EXPECT_LT(bytes.size(), 64u * 1024) << file << " is not cut down";
    auto drawable = [&](char32_t c) { return stbtt_FindGlyphIndex(&font, static_cast<int>(c)) != 0; };
    EXPECT_EQ(Missing(texts, drawable), std::vector<std::string>{}) << name;
    // Not every font maps everything: the check sees a hole.
    EXPECT_FALSE(drawable(U'Ж')) << name;
  }
  fs::remove_all(out);
}

}  // namespace
}  // namespace app
