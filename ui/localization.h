#pragma once
// The game speaks English or Russian. The English texts are the ones the
// scene's UI texts carry; on a Russian system LocalizationController writes
// the Russian ones (and a font with Cyrillic glyphs) over them once, at its
// creation. Texts the game makes while it runs (tutorial tips, the words of
// the ad stand-ins, the loading caption) come from the tables of this file
// too, so every place that picks a language asks IsRussian().
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Dialog;

// True for a system language that starts with "ru" ("ru", "ru_RU.UTF-8").
// `honourForceEnglish` false: the loading caption's check, which looks at
// the system language alone.
bool IsRussian(std::string_view systemLanguage, bool honourForceEnglish = true);

// The words of the desktop's stand-ins for the ad service.
struct AdWords {
  std::string title;     // on the full-screen card
  std::string closesIn;  // followed by the seconds left
  std::string seconds;   // after the number
  std::string banner;    // on the banner strip
  std::string interstitial;  // the card's name of the ad shown between levels
  std::string rewarded;      // and of the one watched for a reward
};
AdWords AdWordsFor(std::string_view systemLanguage);

// The words of the screen a phone held on its side shows (the game plays
// upright only).
struct TurnWords {
  std::string title;
  std::string line;
};
TurnWords TurnWordsFor(std::string_view systemLanguage);

class LocalizationController : public engine::Component {
 public:
  enum class TutorialMessage {
    SWIPE_LEFT = 0,
    SWIPE_RIGHT = 1,
    TAP_TO_AIM = 2,
    HOLD_TO_FIRE = 3,
    JUMP_TO_EXPLODE = 4,
    PLATFORM_WITH_COUNTDOWN = 5,
    TAP_TO_FIRE = 6,
    TAP_TO_MOVE_PLATFORM = 7,
    // The demonstrations added for things the first levels did not explain.
    JUMP_OFF_IN_TIME = 8,
    CAT_IN_THE_HOUSE = 9,
    KILLERS_HURT = 10,
    MOVING_PLATFORM = 11,
    TAP_TO_SWITCH_TESLA = 12,
  };

  // When true, Russian is never used. Nothing in the game sets it.
  static inline bool forceEnglish = false;

  // Editor fields: the UI texts the controller translates.
  engine::Text* restartCompletedProgress = nullptr;
  engine::Text* restartSkipLevel = nullptr;
  engine::Text* winLevelIsCompleted = nullptr;
  engine::Text* winTapToContinue = nullptr;
  engine::Text* restartTapToRestart = nullptr;
  engine::Text* startTapToStart = nullptr;
  engine::Text* dynamicHelmetButton = nullptr;
  engine::Text* dynamicWatchAdButton = nullptr;
  engine::Text* dynamicWatchAdDescButton = nullptr;  // keeps its own font
  engine::Text* dynamicTwoLivesButton = nullptr;
  engine::Text* dynamicSkipLevelButton = nullptr;
  engine::Text* menuMoreButton = nullptr;
  engine::Text* soundOnOffButton = nullptr;
  engine::Text* restartButton = nullptr;
  engine::Text* loadLevelButton = nullptr;
  engine::Text* loadLevelButtonDesc = nullptr;
  engine::Text* shopHelmetButton = nullptr;
  engine::Text* shopWatchAdButton = nullptr;
  engine::Text* shopSkipLevelButton = nullptr;
  engine::Text* shopTwoLivesButton = nullptr;
  std::vector<engine::Text*> wormCurrencyTexts;
  Dialog* dialogMessage = nullptr;
  engine::Text* dialogYes = nullptr;
  engine::Text* dialogNo = nullptr;
  engine::Text* tip = nullptr;
  std::string russianFont;
  // Texts of the game's own screens beyond those above (each may be null):
  // the caption over the level number on the cover shown while a level is
  // set up, the pause menu button that opens the level select, and the
  // title of the level select's pages.
  engine::Text* levelCaption = nullptr;
  engine::Text* levelSelectButton = nullptr;
  std::vector<engine::Text*> levelSelectTitles;

  // The tutorial tip for `message` in the language of the moment (decided
  // afresh on every call); "" for a value outside the enumeration.
  static std::string LocalizedMessage(TutorialMessage message, std::string_view systemLanguage);

  void OnCreate() override;

  // Every text field above with the Russian text it gets, in the order they
  // are written; the font exemption is applied separately.
  struct Entry {
    engine::Text* LocalizationController::*field;
    const char* name;  // the field's name in data
    const char* russian;
    bool optional = false;
  };
  static const std::vector<Entry>& Table();

  // Every text of this file's tables, in both languages (the English texts
  // of the scene are the scene's): what the fonts must be able to draw.
  static std::vector<std::string> EveryText();
  static void Bind(engine::TypeBuilder<LocalizationController>& type);
};

}  // namespace game
