#pragma once
// The Gadgets scene for tests: every gadget kind from its template, the fish
// on the start jumper, deaths and hurts counted, and a fish that can be set
// down on any node as a landing would.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "fish_world.h"
#include "world/interactive_object.h"

namespace gadget_testing {

class GadgetWorld : public fish_testing::FishWorld {
 public:
  GadgetWorld() {
    runtime->LoadScene("Gadgets");
    player = scene().FindComponent<game::Player>();
    fly = player->FlyController();
    game::Player::deathDelegate.Subscribe([this](game::InteractiveObjectType cause) { deaths.push_back(cause); });
    game::Player::hurtDelegate.Subscribe([this] { ++hurts; });
    StepTo(1.0f / 64);
  }

  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* o = scene().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  template <class T>
  T* Get(const std::string& path) {
    T* c = Object(path)->GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  game::InteractiveObject* Node(const std::string& path) { return Get<game::InteractiveObject>(path); }

  // What the end of a flight does: the fish stands on the node, which hears of the landing.
  void LandOn(const std::string& path) {
    game::InteractiveObject* node = Node(path);
    if (player->currentInteractiveObject) player->currentInteractiveObject->isCurrent = false;
    player->gameObject().SetPosition(node->LandingPosition());
    player->currentInteractiveObject = node;
    node->isCurrent = true;
    player->UpdatePossibleTracks();
  }
  // The fish leaves the node it stands on (as a launch does).
  void Leave() {
    player->currentInteractiveObject->isCurrent = false;
    player->gameObject().SetPosition({-50, -50, 0});
  }

  std::vector<game::InteractiveObjectType> deaths;
  int hurts = 0;
};

}  // namespace gadget_testing
