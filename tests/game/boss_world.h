#pragma once
// A runtime for the bosses' tests: the fish's world plus boss objects built
// from small JSON fixtures (templates written in the test), and a boss whose
// cycle steps are recorded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bosses/between_player_and_boss.h"
#include "bosses/boss.h"
#include "engine/registry.h"
#include "engine/animator.h"
#include "engine/loader.h"
#include "fish_world.h"

namespace boss_testing {

// Notes each step of the cycle and when it came; its salvo picks among `slots`.
class RecordingBoss : public game::Boss {
 public:
  struct Call {
    std::string what;
    float time;
  };
  std::vector<Call> calls;
  std::vector<int> picks;
  int slots = 3;

  void Recharge() override { calls.push_back({"Recharge", Now()}); }
  void Attack() override { calls.push_back({"Attack", Now()}); }
  void PrepareAttack() override {
    calls.push_back({"PrepareAttack", Now()});
    PickSalvo(slots, [this](int p) { picks.push_back(p); });
  }
  void OnCreate() override { StartCycle(); }
  void SetShotCounts(std::array<int, 3> counts) { amountToShoot = counts; }

  std::vector<std::string> Steps() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
  }

 protected:
  void CleanUp() override { calls.push_back({"CleanUp", Now()}); }
};

class BossWorld : public fish_testing::FishWorld {
 public:
  BossWorld() {
    registry.Add<RecordingBoss>("RecordingBoss")
        .Field("betweenPlayerAndBoss", &RecordingBoss::betweenPlayerAndBoss)
        .Field("bossAnimator", &RecordingBoss::bossAnimator)
        .Field("lifes", &RecordingBoss::lifes)
        .Field("attackTime", &RecordingBoss::attackTime)
        .Field("prepareAttackTime", &RecordingBoss::prepareAttackTime)
        .Field("pauseTime", &RecordingBoss::pauseTime)
        .Field("targets", &RecordingBoss::targets);
  }

  // A copy of the template written as `doc`, under `parent`.
  engine::GameObject* Build(const nlohmann::json& doc, engine::GameObject* parent = nullptr) {
    templates.push_back(engine::ParseTemplate(doc, "test fixture", runtime->assets(), registry));
    return scene().Instantiate(*templates.back(), parent);
  }
  // Parses and checks a template; the load error's text, or "" when it loads.
  std::string LoadError(const nlohmann::json& doc) {
    try {
      auto t = engine::ParseTemplate(doc, "test fixture", runtime->assets(), registry);
      engine::CheckTemplate(*t, scene());
    } catch (const engine::DataError& e) {
      return e.what();
    }
    return "";
  }
  engine::GameObject* BuildAsset(const std::string& path, engine::GameObject* parent = nullptr) {
    return scene().Instantiate(runtime->assets().LoadTemplate(path), parent);
  }

  // A boss template from the assets, copied into a fresh "Level" object at
  // (0, 7), where the boss levels place their bosses, after one frame (its
  // first activations).
  template <class B>
  B* AddBoss(const std::string& path) {
    level = scene().CreateObject("Level");
    level->SetPosition({0, 7, 0});
    engine::GameObject* copy = BuildAsset(path, level);
    StepFrames(1);
    return copy->GetComponent<B>();
  }
  // Frames of `dt` until game time `t`.
  void RunUntil(float t, float dt = 1.0f / 64) {
    while (Now() < t) StepTo(Now() + dt);
  }
  int Hurts() const { return hurts; }

  engine::GameObject* level = nullptr;
  std::vector<std::unique_ptr<engine::Template>> templates;

 private:
  int hurts = 0;
  engine::Subscription hurtCount = game::Player::hurtDelegate.Subscribe([this] { ++hurts; });
};

// A level copy holding a recording boss with its camera anchor, like the
// boss templates: the anchor is a child of the boss.
inline nlohmann::json RecordingLevel(int lifes, float pause = 2, float prepare = 1, float attack = 3) {
  return nlohmann::json::parse(R"({"name": "Level", "children": [
    {"name": "Boss", "tag": "Boss", "position": [0, 10, 0], "components": [
      {"type": "RecordingBoss", "betweenPlayerAndBoss": "Boss/Anchor", "bossAnimator": "Boss",
       "lifes": )" + std::to_string(lifes) + R"(, "pauseTime": )" + std::to_string(pause) +
                               R"(, "prepareAttackTime": )" + std::to_string(prepare) + R"(, "attackTime": )" +
                               std::to_string(attack) + R"(},
      {"type": "Animator", "controller": "animations/hedgehog.json"},
      {"type": "Collider2D", "radius": 1},
      {"type": "ParticleEffect"}],
     "children": [{"name": "Anchor", "components": [{"type": "BetweenPlayerAndBoss", "boss": "Boss"}]}]}
  ]})");
}

}  // namespace boss_testing
