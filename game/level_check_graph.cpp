#include "game/level_check_graph.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/collider.h"
#include "engine/object.h"
#include "game/player_start.h"
#include "level/interactive_object.h"
#include "level/worm_can.h"
#include "player/fly_component.h"
#include "player/kind_rules.h"
#include "player/player.h"

namespace game::check {

namespace {

// Which gestures launch the fish from a node of this kind, and towards which
// successor slot, by the kind's row of the rule table the fish plays by.
std::vector<std::pair<Gesture, int>> Launches(InteractiveObjectType kind) {
  switch (KindRuleOf(kind).launch) {
    case LaunchRule::SWIPE_SIDES:
      return {{Gesture::SwipeLeft, 0}, {Gesture::SwipeRight, 1}};
    case LaunchRule::CANNON_AIM:
      return {{Gesture::FireLeft, 0}, {Gesture::FireUp, 1}, {Gesture::FireRight, 2}};
    case LaunchRule::NONE:
      break;
  }
  return {};
}

float Radius(const engine::Collider2D& c) {
  const engine::Vec3 s = c.gameObject().LocalScale();
  return c.radius * std::max(std::abs(s.x), std::abs(s.y));
}

float Distance2D(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.y - b.y)); }

std::uint32_t CansNear(const Graph& g, const engine::Vec3& p, float fishRadius) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < g.cans.size(); ++i) {
    if (Distance2D(p, g.cans[i].position) < fishRadius + g.cans[i].radius) mask |= 1u << i;
  }
  return mask;
}

// The cans the fish touches flying from `from` to `to`, on the arc its
// preview computes (the same launch that the flight replays).
std::uint32_t CansOnFlight(const Graph& g, Player& fish, const engine::Vec3& from, InteractiveObject& to,
                           float fishRadius) {
  FlyComponent& fly = *fish.FlyController();
  fish.gameObject().SetPosition(from);
  fly.UpdatePossibleTracks({&to}, 0, 1);
  if (fly.CurrentTrackAmount() < 1) return 0;
  const float end = fly.PossibleTimeInFlight(0) * fly.timeFactor;
  constexpr int kSamples = 120;
  std::uint32_t mask = 0;
  for (int i = 0; i <= kSamples; ++i) {
    mask |= CansNear(g, fly.CalculatePossiblePosition(0, end * static_cast<float>(i) / kSamples), fishRadius);
  }
  return mask | CansNear(g, to.LandingPosition(), fishRadius);
}

}  // namespace

std::string PathIn(const engine::GameObject& level, const engine::GameObject& o) {
  std::string path = o.Name();
  for (const engine::GameObject* p = o.Parent(); p && p != &level; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// The phases a player's touches send to aim a cannon at `slot` (left, up, right).
static std::vector<Phase> AimPhases(int slot) {
  if (slot == 0) return {Phase::SWIPE_LEFT};
  if (slot == 1) return {Phase::SWIPE_LEFT, Phase::TAP};
  return {Phase::SWIPE_RIGHT};
}

// Where the fish sits when the node aims at `slot`: a cannon's seat turns with
// the barrel, so the node is aimed and given a second to turn.
static engine::Vec3 LaunchPoint(InteractiveObject& node, int slot, const std::function<void()>& step) {
  if (KindRuleOf(node.interactiveType).launch != LaunchRule::CANNON_AIM) return node.LandingPosition();
  for (const Phase phase : AimPhases(slot)) {
    node.Act(phase);
    for (int i = 0; i < 60; ++i) step();
  }
  return node.LandingPosition();
}

Graph ReadGraph(engine::GameObject& level, Player& fish, const std::function<void()>& step) {
  Graph g;
  std::vector<InteractiveObject*> objects;
  level.GetComponentsInChildren(objects, true);
  std::vector<WormCan*> cans;
  level.GetComponentsInChildren(cans, true);
  for (const WormCan* can : cans) {
    const auto* collider = can->gameObject().GetComponent<engine::Collider2D>();
    g.cans.push_back({PathIn(level, can->gameObject()), can->gameObject().Position(), collider ? Radius(*collider) : 0});
  }
  std::sort(g.cans.begin(), g.cans.end(), [](const Can& a, const Can& b) { return a.name < b.name; });
  // Bits of a can mask are 32.
  if (g.cans.size() > 32) g.cans.resize(32);

  std::map<const InteractiveObject*, int> index;
  for (InteractiveObject* o : objects) {
    index[o] = static_cast<int>(g.nodes.size());
    g.nodes.push_back({PathIn(level, o->gameObject()), o->interactiveType, o->gameObject().Position(),
                       o->LandingPosition(), {}});
  }
  const auto* start = level.GetComponentInChildren<PlayerStart>(true);
  if (start && index.count(start->startInteractiveObject)) g.start = index[start->startInteractiveObject];

  const auto* body = fish.gameObject().GetComponent<engine::Collider2D>();
  const float fishRadius = body ? Radius(*body) : 0;
  if (start && start->startInteractiveObject) {
    g.cansAtStart = CansNear(g, start->startInteractiveObject->LandingPosition(), fishRadius);
  }
  for (InteractiveObject* o : objects) {
    Node& node = g.nodes[static_cast<std::size_t>(index[o])];
    for (const auto& [gesture, slot] : Launches(o->interactiveType)) {
      if (slot >= static_cast<int>(o->nextObjects.size())) continue;
      InteractiveObject* target = o->nextObjects[static_cast<std::size_t>(slot)];
      if (!target || !index.count(target)) continue;
      const engine::Vec3 from = LaunchPoint(*o, slot, step);
      node.moves.push_back({gesture, index[target], CansOnFlight(g, fish, from, *target, fishRadius), from});
    }
  }
  return g;
}

}  // namespace game::check
