#pragma once
// The loading scene, where the game starts: it loads the gameplay scene in the
// background and fills a progress bar meanwhile; the caption under the bar
// says "loading" in the player's language.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class LoadingController : public engine::Component {
 public:
  // The anchor width the bar reaches at progress 1.
  static constexpr float hundredPercent = 0.6f;

  // Editor field: the bar, whose right edge is its anchors' maximum x.
  engine::RectTransform* progressBar = nullptr;

  void OnFirstActivate() override;
  // Loads `sceneName` and moves the bar while it loads. When the load fails
  // the game cannot go on: it says why and quits with an error.
  engine::Routine LoadScene(std::string sceneName);
  static void Bind(engine::TypeBuilder<LoadingController>& type);
};

// On the loading caption: Russian text and font on a Russian system. It
// looks at the system language only, not at the main localization's
// English-forcing switch.
class LoadingLocalization : public engine::Component {
 public:
  static constexpr const char* kRussianCaption = "загрузка";

  std::string russianFont;  // editor field: a font with Cyrillic glyphs

  void OnCreate() override;
  static void Bind(engine::TypeBuilder<LoadingLocalization>& type);
};

}  // namespace game
