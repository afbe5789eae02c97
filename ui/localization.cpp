/*
 * Chooses between English and Russian words and puts the Russian ones over the scene's texts.
 * IsRussian makes the choice; the functions for tips, ads and the turn screen ask it on each call
 * and return words of their own. OnCreate asks it once with the runtime's language and, when it
 * says Russian, walks Table() to write words and font through member pointers. Bind's check walks
 * the same table, so a missing required text is reported there. The static forceEnglish has to be
 * set before OnCreate runs to keep the scene's texts English, since nothing here turns them back.
 */
#include "ui/localization.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "ui/dialog.h"

namespace game {

using LC = LocalizationController;

namespace {

// The Russian words written beside the table's (LC::OnCreate).
constexpr const char* kWorms = "червей";
constexpr const char* kChooseALevel = "выберите уровень";
// Titles and messages pair up by index: 0 is the shortage of worms, 1 the confirmation of a
// purchase. OnCreate copies both into the dialog at the same index, so a change of order here must
// match the dialog's own order.
constexpr const char* kDialogTitles[] = {"недостаточно червей", "подтверждение"};
constexpr const char* kDialogMessages[] = {"у вас недостаточно червей! Хотите приобрести еще червей?",
                                           "уверены, что хотите купить это за червей?"};
constexpr const char* kYes = "да";
constexpr const char* kNo = "нет";

}  // namespace

// Compares the first two characters, case included, so "RU" is not Russian. The size is tested
// before index 2 is read, which keeps "ru" itself in bounds. In "ru_RU" index 2 is '_', no letter,
// and the result is true; in "rue" it is 'e', and the result is false. An empty language gives
// false.
bool IsRussian(std::string_view systemLanguage, bool honourForceEnglish) {
  if (honourForceEnglish && LC::forceEnglish) return false;
  // "ru" and "ru_RU" are Russian; "rue" is another language.
  const bool letterFollows = systemLanguage.size() > 2 && ((systemLanguage[2] >= 'a' && systemLanguage[2] <= 'z') ||
                                                           (systemLanguage[2] >= 'A' && systemLanguage[2] <= 'Z'));
  return systemLanguage.substr(0, 2) == "ru" && !letterFollows;
}

// The words fill AdWords by position, and every member is a string, so two swapped words would
// still compile. The spaces belong to the words: "closes in ", the number 5 and " s" join into
// "closes in 5 s".
AdWords AdWordsFor(std::string_view systemLanguage) {
  if (IsRussian(systemLanguage))
    return {"Реклама", "закроется через ", " с", "Рекламный баннер", "полноэкранная реклама", "реклама с наградой"};
  return {"Advertisement", "closes in ", " s", "Ad banner", "interstitial", "rewardedVideo"};
}

TurnWords TurnWordsFor(std::string_view systemLanguage) {
  if (IsRussian(systemLanguage)) return {"Поверните телефон", "игра идёт, когда он стоит вертикально"};
  return {"Turn your phone", "the game plays upright"};
}

// Picks a row by the message's value and a column by the language. The rows carry no key, so a new
// message needs its row at the position of its value; a row put in the middle would shift every
// later tip.
std::string LC::LocalizedMessage(TutorialMessage message, std::string_view systemLanguage) {
  struct Tip {
    const char* english;
    const char* russian;
  };
  // By TutorialMessage value. The English hint to the right begins with
  // "or": it follows the hint to the left on screen.
  static const Tip tips[] = {
      {"Swipe left\nto jump left", "смахните влево,\nчтобы прыгнуть влево"},
      {"or swipe right\nto jump right", "смахните вправо,\nчтобы прыгнуть вправо"},
      {"Tap to aim", "коснитесь экрана,\nчтобы прицелиться"},
      {"Hold to fire!", "удерживайте палец,\nчтобы выстрелить"},
      {"Jump on the button\nto explode the bomb", "прыгните на кнопку,\nчтобы взорвать мину"},
      {"platform with\ncountdown", "платформа с\nобратным отсчетом"},
      {"tap to fire!", "коснитесь экрана,\nчтобы выстрелить"},
      {"tap to move platform!", "коснитесь экрана,\nчтобы переместить платформу"},
      {"jump off\nbefore it explodes", "спрыгните,\nпока она не взорвалась"},
      {"a cat lives in the house:\nblow it up first", "в домике живёт кот:\nсначала взорвите домик"},
      {"jellyfish sting:\njump clear of them", "медузы жалят:\nпрыгайте мимо них"},
      {"the platform moves:\njump at the right time", "платформа движется:\nпрыгайте вовремя"},
      {"tap to switch\nthe tesla post on", "коснитесь экрана,\nчтобы включить теслу"},
  };
  // The enumeration value is checked as a plain number because a cast can produce one without a
  // row. The table has 13 rows: 12 gives the last tip, while 13 and -1 give an empty string.
  const int i = static_cast<int>(message);
  if (i < 0 || i >= static_cast<int>(std::size(tips))) return "";
  return IsRussian(systemLanguage) ? tips[i].russian : tips[i].english;
}

// Built on the first call and shared by every caller afterwards. Each row holds a member pointer,
// not a text, so one table serves any controller: the caller applies it to its own object. The
// trailing true marks a field that may stay null; rows without it are required by Bind's check.
const std::vector<LC::Entry>& LC::Table() {
  static const std::vector<Entry> table = {
      {&LC::restartCompletedProgress, "restartCompletedProgress", "вы проиграли :("},
      {&LC::restartSkipLevel, "restartSkipLevel", "пропустить уровень!"},
      {&LC::winLevelIsCompleted, "winLevelIsCompleted", "уровень пройден!"},
      {&LC::winTapToContinue, "winTapToContinue", "тапните, чтобы продолжить"},
      {&LC::restartTapToRestart, "restartTapToRestart", "тапните для рестарта"},
      {&LC::startTapToStart, "startTapToStart", "тапните, чтобы продолжить"},
      {&LC::dynamicHelmetButton, "dynamicHelmetButton", "шлем неуязвимости!"},
      {&LC::dynamicWatchAdButton, "dynamicWatchAdButton", "посмотри рекламу"},
      {&LC::dynamicWatchAdDescButton, "dynamicWatchAdDescButton", "и получи 100 червей!"},
      {&LC::dynamicTwoLivesButton, "dynamicTwoLivesButton", "+ две жизни!"},
      {&LC::dynamicSkipLevelButton, "dynamicSkipLevelButton", "пропустить уровень!"},
      {&LC::menuMoreButton, "menuMoreButton", "больше опций"},
      {&LC::soundOnOffButton, "soundOnOffButton", "звук вкл/выкл"},
      {&LC::restartButton, "restartButton", "начать заново"},
      {&LC::loadLevelButton, "loadLevelButton", "случайный уровень"},
      {&LC::loadLevelButtonDesc, "loadLevelButtonDesc", "(один из предыдущих)"},
      {&LC::shopHelmetButton, "shopHelmetButton", "купить шлем\n(неуязвимость)"},
      {&LC::shopWatchAdButton, "shopWatchAdButton", "посмотри рекламу\nи получи 100 червей"},
      {&LC::shopSkipLevelButton, "shopSkipLevelButton", "пропустить текущий\nуровень"},
      {&LC::shopTwoLivesButton, "shopTwoLivesButton", "+ две жизни, чтобы\nодолеть босса!"},
      {&LC::levelCaption, "levelCaption", "уровень", true},
      {&LC::levelSelectButton, "levelSelectButton", "выбрать уровень", true},
  };
  return table;
}

void LC::OnCreate() {
  const std::string& language = runtime().Language();
  log().Write("Lang: " + language);
  // Without Russian nothing is touched, and the texts keep the words and fonts the scene gave
  // them.
  if (!IsRussian(language)) return;

  // For texts outside Table(), which take the words and the font together with no exemption.
  auto russian = [this](engine::Text* text, const char* words) {
    text->text = words;
    text->font = russianFont;
  };
  for (const Entry& entry : Table()) {
    engine::Text* text = this->*entry.field;
    if (!text) continue;  // an optional one
    text->text = entry.russian;
    // The second line of the rewarded-ad offer keeps the scene's font.
    if (entry.field != &LC::dynamicWatchAdDescButton) text->font = russianFont;
  }
  // Only the font is set, as the tip's words depend on the message and come from LocalizedMessage.
  // The scene's font would otherwise stay on a text that is to show Cyrillic.
  tip->font = russianFont;
  for (engine::Text* text : wormCurrencyTexts) russian(text, kWorms);
  for (engine::Text* text : levelSelectTitles) russian(text, kChooseALevel);

  // The dialog holds two title and message pairs, and both are replaced here, before one of them
  // is needed.
  for (int i = 0; i < 2; ++i) {
    dialogMessage->titles[i] = kDialogTitles[i];
    dialogMessage->messages[i] = kDialogMessages[i];
  }
  // These two texts get the font alone: their Russian words were put into the dialog's arrays just
  // above. The yes and no labels have no such arrays and are written directly.
  dialogMessage->titleText->font = russianFont;
  dialogMessage->messageText->font = russianFont;
  russian(dialogYes, kYes);
  russian(dialogNo, kNo);
}

// Collects copies from the same constants and functions that supply the words on screen, so an
// edited word reaches this list without a second change. Repeats are kept: "пропустить уровень!"
// stands in Table() twice and comes out twice.
std::vector<std::string> LC::EveryText() {
  std::vector<std::string> texts;
  for (const Entry& entry : Table()) texts.push_back(entry.russian);
  for (const char* words : {kWorms, kChooseALevel, kYes, kNo}) texts.push_back(words);
  for (int i = 0; i < 2; ++i) {
    texts.push_back(kDialogTitles[i]);
    texts.push_back(kDialogMessages[i]);
  }
  // The two names go through IsRussian like a real system language, so the "ru" round yields
  // Russian only while forceEnglish is false.
  for (const char* language : {"en", "ru"}) {
    for (int m = 0; m <= static_cast<int>(TutorialMessage::TAP_TO_MOVE_PLATFORM); ++m)
      texts.push_back(LocalizedMessage(static_cast<TutorialMessage>(m), language));
    const AdWords ad = AdWordsFor(language);
    for (const std::string* words : {&ad.title, &ad.closesIn, &ad.seconds, &ad.banner}) texts.push_back(*words);
    const TurnWords turn = TurnWordsFor(language);
    texts.push_back(turn.title);
    texts.push_back(turn.line);
  }
  return texts;
}

// Ties the data's field names to the members and then checks the result. The names are what the
// data uses, so renaming one here means renaming it there too.
void LocalizationController::Bind(engine::TypeBuilder<LocalizationController>& type) {
  type.Field("restartCompletedProgress", &LocalizationController::restartCompletedProgress)
      .Field("restartSkipLevel", &LocalizationController::restartSkipLevel)
      .Field("winLevelIsCompleted", &LocalizationController::winLevelIsCompleted)
      .Field("winTapToContinue", &LocalizationController::winTapToContinue)
      .Field("restartTapToRestart", &LocalizationController::restartTapToRestart)
      .Field("startTapToStart", &LocalizationController::startTapToStart)
      .Field("dynamicHelmetButton", &LocalizationController::dynamicHelmetButton)
      .Field("dynamicWatchAdButton", &LocalizationController::dynamicWatchAdButton)
      .Field("dynamicWatchAdDescButton", &LocalizationController::dynamicWatchAdDescButton)
      .Field("dynamicTwoLivesButton", &LocalizationController::dynamicTwoLivesButton)
      .Field("dynamicSkipLevelButton", &LocalizationController::dynamicSkipLevelButton)
      .Field("menuMoreButton", &LocalizationController::menuMoreButton)
      .Field("soundOnOffButton", &LocalizationController::soundOnOffButton)
      .Field("restartButton", &LocalizationController::restartButton)
      .Field("loadLevelButton", &LocalizationController::loadLevelButton)
      .Field("loadLevelButtonDesc", &LocalizationController::loadLevelButtonDesc)
      .Field("shopHelmetButton", &LocalizationController::shopHelmetButton)
      .Field("shopWatchAdButton", &LocalizationController::shopWatchAdButton)
      .Field("shopSkipLevelButton", &LocalizationController::shopSkipLevelButton)
      .Field("shopTwoLivesButton", &LocalizationController::shopTwoLivesButton)
      .Field("wormCurrencyTexts", &LocalizationController::wormCurrencyTexts)
      .Field("dialogMessage", &LocalizationController::dialogMessage)
      .Field("dialogYes", &LocalizationController::dialogYes)
      .Field("dialogNo", &LocalizationController::dialogNo)
      .Field("tip", &LocalizationController::tip)
      .Field("russianFont", &LocalizationController::russianFont)
      .Field("levelCaption", &LocalizationController::levelCaption)
      .Field("levelSelectButton", &LocalizationController::levelSelectButton)
      .Field("levelSelectTitles", &LocalizationController::levelSelectTitles)
      .Check([](const LocalizationController& l, engine::BuildContext& ctx) {
        // Tested before the dry-run exit, since the font is a plain name and can be judged without
        // the scene's objects.
        if (l.russianFont.empty()) ctx.Fail("'russianFont' must name a font with Cyrillic glyphs");
        if (ctx.DryRun()) return;
        // An optional row may be null, as OnCreate skips it: a null levelCaption passes, a null
        // restartButton fails with its name in the message.
        for (const auto& entry : LocalizationController::Table()) {
          if (!(l.*entry.field) && !entry.optional) {
            ctx.Fail(std::string("'") + entry.name + "' must be set");
          }
        }
        // OnCreate dereferences these four without a test, so a null must be caught here.
        if (!l.dialogMessage || !l.dialogYes || !l.dialogNo || !l.tip) {
          ctx.Fail("'dialogMessage', 'dialogYes', 'dialogNo' and 'tip' must be set");
        }
        // An empty list passes, since OnCreate's loop then does nothing; a null inside it would be
        // dereferenced there.
        for (const engine::Text* t : l.wormCurrencyTexts) {
          if (!t) ctx.Fail("'wormCurrencyTexts' holds a null");
        }
        for (const engine::Text* t : l.levelSelectTitles) {
          if (!t) ctx.Fail("'levelSelectTitles' holds a null");
        }
      });
}

}  // namespace game
