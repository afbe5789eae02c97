#pragma once
// A runtime for the fish's tests: the game's components, a phase-recording
// reaction for level nodes built in code, frames that end at exact game
// times, and the fish's static state reset around every case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/component_registry.h"
#include "engine/runtime.h"
#include "session/components.h"
#include "world/interactive_object.h"
#include "player/audio_effect_list.h"
#include "player/fly_component.h"
#include "player/player.h"

namespace fish_testing {

// Level nodes built in code answer with this: it notes every phase and when.
class PhaseRecorder : public engine::Component, public game::IReactionScript {
 public:
  struct Heard {
    game::Phase phase;
    float time;
  };
  std::vector<Heard> heard;
  bool inProgress = false;

  void Act(game::Phase phase) override { heard.push_back({phase, Now()}); }
  bool IsSelfActionInProgress() override { return inProgress; }

  std::vector<game::Phase> Phases() const {
    std::vector<game::Phase> out;
    for (const auto& h : heard) out.push_back(h.phase);
    return out;
  }
};

inline void ResetFishStatics() {
  game::Player::deathDelegate.Clear();
  game::Player::winDelegate.Clear();
  game::Player::hurtDelegate.Clear();
  game::Player::_singleton = nullptr;
}

struct Node {
  game::InteractiveObject* node;
  PhaseRecorder* reaction;
};

class FishWorld {
 public:
  // Every game component and PhaseRecorder registered (fish_world.cpp: the
  // registration code is the one part of the world that needs the JSON
  // library, and a dozen test files include this header).
  explicit FishWorld(std::string assetDir = LEAPFIN_ASSET_DIR);
  ~FishWorld() {
    runtime.reset();
    ResetFishStatics();
  }

  engine::Scene& scene() { return runtime->scene(); }
  float Now() const { return runtime->clock().Now(); }

  // One frame that ends exactly at game time `t` (a float, so that
  // differences of such times are exact where the game compares them).
  void StepTo(float t) { runtime->Step(static_cast<double>(t) - runtime->clock().NowPrecise()); }
  void StepFrames(int frames, float dt = 1.0f / 64) {
    for (int i = 0; i < frames; ++i) StepTo(Now() + dt);
  }

  void Down(float x, float y, std::int64_t finger = 0) { runtime->touches().Down(finger, {x, y}); }
  void Move(float x, float y, std::int64_t finger = 0) { runtime->touches().Move(finger, {x, y}); }
  void Up(float x, float y, std::int64_t finger = 0) { runtime->touches().Up(finger, {x, y}); }

  // A level node at `position` that records what it hears; its landing point is the position itself.
  Node AddNode(const std::string& name, game::InteractiveObjectType type, engine::Vec3 position) {
    engine::GameObject* o = scene().CreateObject(name);
    o->SetPosition(position);
    auto* node = o->AddComponent<game::InteractiveObject>();
    node->interactiveType = type;
    return {node, o->AddComponent<PhaseRecorder>()};
  }

  // The fish from its template, with a sound set, standing on `start`
  // (when given) and taking touches.
  game::Player* AddFish(game::InteractiveObject* start = nullptr) {
    engine::GameObject* settings = scene().CreateObject("Settings");
    sounds = settings->AddComponent<game::AudioEffectList>();
    for (const char* clip : {"slap1", "slap2", "slap3"}) sounds->slapList.push_back(runtime->assets().Clip(clip));
    sounds->aquarium = runtime->assets().Clip("aquarium");
    sounds->playerHurt = runtime->assets().Clip("hurt");
    engine::GameObject* fish = scene().Instantiate(runtime->assets().LoadTemplate("templates/fish.json"));
    player = fish->GetComponent<game::Player>();
    player->audioList = sounds;
    fly = fish->GetComponent<game::FlyComponent>();
    if (start) {
      fish->SetPosition(start->LandingPosition());
      player->currentInteractiveObject = start;
      player->Activate(true);
      player->WakeUp();
      player->processTouchesHere = true;
    }
    return player;
  }

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  game::AudioEffectList* sounds = nullptr;
  game::Player* player = nullptr;
  game::FlyComponent* fly = nullptr;
};

}  // namespace fish_testing
