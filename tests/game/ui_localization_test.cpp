// The game in English and Russian: the scene's texts replaced once at
// creation on a Russian system, the tutorial tips asked for in the language
// of the moment, and the English-forcing switch.
#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "engine/ui.h"
#include "flow_world.h"
#include "ui/localization.h"

namespace {

using game::LocalizationController;
using Message = LocalizationController::TutorialMessage;

// Switches Russian off for one test and back on afterwards.
struct ForcedEnglish {
  // The switch is static, so it outlives a single test. The destructor resets it even when an
  // ASSERT leaves the test early, which keeps later Russian cases from reading English. It writes
  // false rather than the earlier value, so of two nested guards the inner one would already
  // switch Russian back on.
  ForcedEnglish() { LocalizationController::forceEnglish = true; }
  ~ForcedEnglish() { LocalizationController::forceEnglish = false; }
};

// Every UI text of the scene: its object's path, text and font, in scene order.
std::vector<std::string> TextsOf(engine::Scene& scene) {
  std::vector<std::string> texts;
  scene.ForEachObject([&](engine::GameObject& o) {
    // Objects without a Text component add nothing. Joining path, text and font into one string
    // lets a single vector comparison catch a change in any of the three, or in the order.
    if (const auto* t = o.GetComponent<engine::Text>()) texts.push_back(o.Path() + " | " + t->text + " | " + t->font);
  });
  return texts;
}

// The pointer found is dereferenced unchecked, so the scene must hold a controller. The reference
// points into the world and must not be kept longer than `w`.
const LocalizationController& Controller(flow_testing::FlowWorld& w) {
  return *w.scene().FindComponent<LocalizationController>(true);
}

// The path must name an object with a Text component, as the result is dereferenced unchecked. The
// text is returned as a copy, so it does not follow later changes.
std::string TextAt(flow_testing::FlowWorld& w, const std::string& path) {
  return w.Find(path).GetComponent<engine::Text>()->text;
}

std::string FontAt(flow_testing::FlowWorld& w, const std::string& path) {
  return w.Find(path).GetComponent<engine::Text>()->font;
}

// Sets the system language alone; the other world options keep their defaults.
flow_testing::WorldOptions In(const std::string& language) {
  flow_testing::WorldOptions options;
  options.language = language;
  return options;
}

TEST(Localization, OtherLanguagesKeepEverySceneTextAndFont) {
  flow_testing::FlowWorld reference(In("en"));
  const std::vector<std::string> english = TextsOf(reference.scene());
  // Two empty lists would compare equal, so the test stops here unless the scene really yields
  // texts.
  ASSERT_GT(english.size(), 30u);
  // "en" repeats the reference run and so shows that two loads give the same list. The other two
  // are a different language and a locale name with region and encoding.
  for (const char* language : {"en", "de", "en_US.UTF-8"}) {
    flow_testing::FlowWorld w(In(language));
    EXPECT_EQ(TextsOf(w.scene()), english) << language;
    EXPECT_TRUE(w.runtime->log().Contains(std::string("Lang: ") + language));
    EXPECT_EQ(TextAt(w, "UI/Dialog/Yes/Label"), "yes");
  }
}

// Each table entry holds a pointer to a controller member, and `c.*entry.field` reads the Text
// pointer stored there. The loop thus covers new table entries by itself, while the paths checked
// after it pin a few objects by their place in the scene.
TEST(Localization, RussianReplacesEveryListedTextWithTheRussianFont) {
  flow_testing::FlowWorld w(In("ru"));
  const LocalizationController& c = Controller(w);
  EXPECT_TRUE(w.runtime->log().Contains("Lang: ru"));
  for (const auto& entry : LocalizationController::Table()) {
    const engine::Text* text = c.*entry.field;
    // A field that refers to no text is passed over, so its entry goes unchecked here.
    if (!text) continue;
    EXPECT_EQ(text->text, entry.russian) << entry.name;
    // The one exception concerns the font alone: the text of this entry was already required to be
    // Russian just above.
    if (entry.field == &LocalizationController::dynamicWatchAdDescButton) {
      EXPECT_EQ(text->font, "sans") << "the rewarded-ad description keeps its scene font";
    } else {
      EXPECT_EQ(text->font, c.russianFont) << entry.name;
    }
  }
  EXPECT_EQ(TextAt(w, "UI/Restart Panel/Completed Progress"), "вы проиграли :(");
  EXPECT_EQ(TextAt(w, "UI/Pause Panel/More Options/Two Lives/Label"), "+ две жизни, чтобы\nодолеть босса!");
  EXPECT_EQ(FontAt(w, "UI/Tutorial Button/Tip"), c.russianFont);
  // The loop below would pass without checking anything if the list were empty.
  ASSERT_FALSE(c.wormCurrencyTexts.empty());
  // Comparing pairs reports text and font together when either is wrong.
  for (const engine::Text* t : c.wormCurrencyTexts) EXPECT_EQ(std::make_pair(t->text, t->font), std::make_pair(std::string("червей"), c.russianFont));
  EXPECT_EQ(TextAt(w, "UI/Dialog/Yes/Label"), "да");
  EXPECT_EQ(TextAt(w, "UI/Dialog/No/Label"), "нет");
  EXPECT_EQ(FontAt(w, "UI/Dialog/No/Label"), c.russianFont);

  // The dialog shows its Russian entries in the Russian font.
  game::Dialog& dialog = *w.gm().dialog;
  // No receiver is needed, as no answer button is pressed in this test.
  dialog.Show(0, nullptr);
  EXPECT_EQ(dialog.titleText->text, "недостаточно червей");
  EXPECT_EQ(dialog.messageText->text, "у вас недостаточно червей! Хотите приобрести еще червей?");
  EXPECT_EQ(dialog.messageText->font, c.russianFont);
  dialog.Show(1, nullptr);
  EXPECT_EQ(dialog.titleText->text, "подтверждение");
  EXPECT_EQ(dialog.messageText->text, "уверены, что хотите купить это за червей?");
}

TEST(Localization, ForcingEnglishMakesARussianSystemEnglish) {
  // The guard must stand before the worlds, because scene texts are replaced while a world is
  // created. Locals are destroyed in reverse order, so both worlds are gone before Russian is
  // switched on again.
  ForcedEnglish forced;
  flow_testing::FlowWorld reference(In("en"));
  flow_testing::FlowWorld w(In("ru"));
  EXPECT_EQ(TextsOf(w.scene()), TextsOf(reference.scene()));
  // Tips do not come from the scene, so the switch has to be honoured in this static call too,
  // even with "ru" passed in.
  EXPECT_EQ(LocalizationController::LocalizedMessage(Message::TAP_TO_AIM, "ru"), "Tap to aim");
}

TEST(Localization, TipsInTheLanguageOfTheMoment) {
  struct Case {
    Message message;
    const char* english;
    const char* russian;
  };
  // The last two rows cast numbers that have no words. They expect an empty string in both
  // languages, and the loop over all tips further down relies on that to find its end.
  const Case cases[] = {
      {Message::SWIPE_LEFT, "Swipe left\nto jump left", "смахните влево,\nчтобы прыгнуть влево"},
      {Message::SWIPE_RIGHT, "or swipe right\nto jump right", "смахните вправо,\nчтобы прыгнуть вправо"},
      {Message::JUMP_TO_EXPLODE, "Jump on the button\nto explode the bomb", "прыгните на кнопку,\nчтобы взорвать мину"},
      {Message::TAP_TO_MOVE_PLATFORM, "tap to move platform!", "коснитесь экрана,\nчтобы переместить платформу"},
      {Message::KILLERS_HURT, "jellyfish sting:\njump clear of them", "медузы жалят:\nпрыгайте мимо них"},
      {Message::TAP_TO_SWITCH_TESLA, "tap to switch\nthe tesla post on", "коснитесь экрана,\nчтобы включить теслу"},
      {static_cast<Message>(13), "", ""},
      {static_cast<Message>(-1), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizationController::LocalizedMessage(c.message, "en"), c.english);
    // A language that is neither English nor Russian falls back to the English tip.
    EXPECT_EQ(LocalizationController::LocalizedMessage(c.message, "de_DE"), c.english);
    EXPECT_EQ(LocalizationController::LocalizedMessage(c.message, "ru"), c.russian);
  }
}

TEST(Localization, TheAdStandInsSpeakThePlayersLanguage) {
  EXPECT_EQ(game::AdWordsFor("en").title, "Advertisement");
  EXPECT_EQ(game::AdWordsFor("en").rewarded, "rewardedVideo");
  EXPECT_EQ(game::AdWordsFor("ru").title, "Реклама");
  EXPECT_EQ(game::AdWordsFor("ru").banner, "Рекламный баннер");
  EXPECT_EQ(game::AdWordsFor("ru").interstitial, "полноэкранная реклама");
  EXPECT_EQ(game::AdWordsFor("ru").rewarded, "реклама с наградой");
  EXPECT_EQ(game::AdWordsFor("rue").title, "Advertisement");  // another language, not Russian
  // Declared only here because the checks above need Russian; from this point the same "ru"
  // argument gives English words.
  ForcedEnglish forced;
  EXPECT_EQ(game::AdWordsFor("ru").closesIn, "closes in ");
}

// Two slips a reader sees at once: a word written twice in a row, and a
// clause with "чтобы" not set off by a comma.
std::vector<std::string> RussianSlips(const std::string& text) {
  std::vector<std::string> slips;
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word, which would otherwise never reach the list.
  for (char c : text + " ") {
    if (c == ' ' || c == '\n') {
      // Skipping empty words keeps two separators in a row from counting as a doubled word. It
      // also guarantees that `back()` below is called on a non-empty string.
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      // Working byte by byte does not split Cyrillic letters, since the bytes of a multi-byte
      // UTF-8 character never equal a space or a newline.
      word += c;
    }
  }
  // Starting at 1 gives each word a predecessor, so a text of one word or none reports nothing.
  // Punctuation stays part of a word: "две," and "две" do not count as doubled.
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == words[i - 1]) slips.push_back("'" + words[i] + "' twice");
    if (words[i] == "чтобы" && words[i - 1].back() != ',') slips.push_back("no comma before 'чтобы'");
  }
  return slips;
}

TEST(Localization, RussianTextsHaveNoDoubledWordsAndTheirCommas) {
  // The checker is first tried on two faulty samples, so that its silence on the real texts means
  // something. Here "чтобы" is word 1 and word 0 ends in a letter, not a comma.
  EXPECT_EQ(RussianSlips("тапните чтобы продолжить"), std::vector<std::string>{"no comma before 'чтобы'"});
  // The words are "+", "две", "две", "жизни", so the repeat is found at index 2 although a line
  // break separates the pair.
  EXPECT_EQ(RussianSlips("+ две\nдве жизни"), std::vector<std::string>{"'две' twice"});
  std::vector<std::string> texts;
  for (const auto& entry : LocalizationController::Table()) texts.push_back(entry.russian);
  // Every tip: the table ends where a message has no words.
  for (int i = 0; !LocalizationController::LocalizedMessage(static_cast<Message>(i), "ru").empty(); ++i)
    texts.push_back(LocalizationController::LocalizedMessage(static_cast<Message>(i), "ru"));
  // The tip loop stops at the first empty message, so a gap early in the table would quietly
  // shorten it. At least nine tips must have been collected.
  EXPECT_GT(texts.size(), LocalizationController::Table().size() + 8);
  for (const std::string& text : texts) EXPECT_EQ(RussianSlips(text), std::vector<std::string>{}) << text;
}

TEST(Localization, AMissingTextIsRefusedAtLoad) {
  flow_testing::WorldOptions options;
  // The hook edits the scene's JSON before the world is built from it. It takes the controller to
  // be the first component of the object named "Localization".
  options.editScene = [](nlohmann::json& scene) {
    for (auto& object : scene["objects"]) {
      if (object.value("name", "") == "Localization") object["components"][0]["restartButton"] = nullptr;
    }
  };
  try {
    flow_testing::FlowWorld w(options);
    // Reached only if the constructor did not throw.
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    // The message has to name both the field and the scene file, so that whoever edits the data
    // can find the mistake.
    EXPECT_NE(std::string(e.what()).find("'restartButton' must be set"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Gameplay.json"), std::string::npos) << e.what();
  }
}

}  // namespace
