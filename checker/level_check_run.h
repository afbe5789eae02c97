#pragma once
// One headless game set up on one level for the level checker, started as
// `leapfin --headless --level N` starts it: no window, no ads, nothing saved.
// Games share the static events, so only one may exist at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/component_registry.h"

namespace engine {
class GameObject;
class Runtime;
class Template;
}  // namespace engine

namespace game {
class GameManager;
class GameSession;
class Player;
}  // namespace game

namespace game::check {

struct Options;

class LevelRun {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // Loads the gameplay scene on level `index`; the level is set up in the
  // first Step. Throws engine::DataError.
  LevelRun(const Options& options, int index);
  ~LevelRun();

  void Step();
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  engine::Runtime& runtime();
  GameManager& gm() { return *gm_; }
  Player& fish();
  engine::GameObject* Level();  // the live copy, after the first Step
  int LevelCount() const;
  const engine::Template& LevelTemplate(int index) const;

 private:
  std::unique_ptr<GameSession> session_;
  std::vector<std::unique_ptr<engine::Template>> levels_;
  GameManager* gm_ = nullptr;
};

}  // namespace game::check
