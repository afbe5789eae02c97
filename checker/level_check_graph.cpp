#include "checker/level_check_graph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "checker/level_check_run.h"
#include "world/player_start.h"
#include "world/explosive_object.h"
#include "world/interactive_object.h"
#include "level/killer.h"
#include "level/worm_can.h"
#include "player/fly_component.h"
#include "world/kind_rules.h"
#include "player/player.h"

namespace game::check {

namespace {

// Frames that let every slide and turn of a level end (a zone takes 1 s).
constexpr int kSettleFrames = 150;

// What the fish's body may touch on a flight.
struct Touchable {
  enum class Kind { Can, Explosive, Killer };
  Kind kind;
  int bit;     // of the can or explosive
  int danger;  // bit into Layout::dangers; -1: none
  engine::VolumeShape shape;
};

// The objects of a live level copy, in a fixed order.
struct LevelObjects {
  engine::GameObject* level = nullptr;
  std::vector<InteractiveObject*> nodes;
  std::vector<ExplosiveObject*> explosives;
  std::vector<Touchable> touchables;
  std::map<const InteractiveObject*, int> index;
  std::vector<Can> dangers;
  float fishRadius = 0;
};

LevelObjects Collect(LevelRun& run, Graph* names) {
  LevelObjects o;
  o.level = run.Level();
  o.level->GetComponentsInChildren(o.nodes, true);
  for (std::size_t i = 0; i < o.nodes.size(); ++i) o.index[o.nodes[i]] = static_cast<int>(i);
  o.level->GetComponentsInChildren(o.explosives, true);

  std::vector<WormCan*> cans;
  o.level->GetComponentsInChildren(cans, true);
  std::sort(cans.begin(), cans.end(), [&o](const WormCan* a, const WormCan* b) {
    return PathIn(*o.level, a->gameObject()) < PathIn(*o.level, b->gameObject());
  });
  // Masks have 32 bits.
  if (cans.size() > 32) cans.resize(32);
  if (o.explosives.size() > 32) o.explosives.resize(32);
  std::vector<Killer*> killers;
  o.level->GetComponentsInChildren(killers, true);

  const auto add = [&o](Touchable::Kind kind, int bit, const engine::GameObject& object) {
    const auto* c = object.GetComponent<engine::Collider2D>();
    if (!c) return;
    int danger = -1;
    if (kind != Touchable::Kind::Can && o.dangers.size() < 32) {
      danger = static_cast<int>(o.dangers.size());
      o.dangers.push_back({PathIn(*o.level, object), object.Position(), c->WorldShape().BoundingRadius()});
    }
    o.touchables.push_back({kind, bit, danger, c->WorldShape()});
  };
  for (std::size_t i = 0; i < cans.size(); ++i) {
    add(Touchable::Kind::Can, static_cast<int>(i), cans[i]->gameObject());
    if (names) {
      const auto* c = cans[i]->gameObject().GetComponent<engine::Collider2D>();
      names->cans.push_back({PathIn(*o.level, cans[i]->gameObject()), cans[i]->gameObject().Position(),
                             c ? c->WorldShape().BoundingRadius() : 0.0f});
    }
  }
  for (std::size_t i = 0; i < o.explosives.size(); ++i) {
    add(Touchable::Kind::Explosive, static_cast<int>(i), o.explosives[i]->gameObject());
    if (names) names->explosives.push_back(PathIn(*o.level, o.explosives[i]->gameObject()));
  }
  for (const Killer* k : killers) add(Touchable::Kind::Killer, -1, k->gameObject());
  if (const auto* body = run.fish().gameObject().GetComponent<engine::Collider2D>()) {
    o.fishRadius = body->WorldShape().BoundingRadius();
  }
  return o;
}

// Whether a ball of radius r at p touches the shape, in the plane of play.
bool Touches(const engine::VolumeShape& s, const engine::Vec3& p, float r) {
  const engine::Vec2 d(p.x - s.center.x, p.y - s.center.y);
  if (s.kind == engine::VolumeShape::Kind::Ball) return glm::length(d) < r + s.radius;
  engine::Vec2 closest(s.center.x, s.center.y);
  for (int a = 0; a < 2; ++a) {
    const engine::Vec2 axis(s.axis[a].x, s.axis[a].y);
    const float along = std::clamp(glm::dot(d, axis), -s.half[a], s.half[a]);
    closest += axis * along;
  }
  return glm::length(engine::Vec2(p.x, p.y) - closest) < r;
}

// As TouchAt, with the touchables where `shapes` has them (one per touchable).
void TouchAt(const LevelObjects& o, const std::vector<engine::VolumeShape>& shapes, const engine::Vec3& p, Move& move) {
  for (std::size_t i = 0; i < o.touchables.size() && i < shapes.size(); ++i) {
    const Touchable& t = o.touchables[i];
    if (!Touches(shapes[i], p, o.fishRadius)) continue;
    if (t.danger >= 0) move.dangers |= 1u << t.danger;
    switch (t.kind) {
      case Touchable::Kind::Can:
        move.cans |= 1u << t.bit;
        break;
      case Touchable::Kind::Explosive:
        move.touches |= 1u << t.bit;
        break;
      case Touchable::Kind::Killer:
        move.hurts = true;
        break;
    }
  }
}

void TouchAt(const LevelObjects& o, const engine::Vec3& p, Move& move) {
  std::vector<engine::VolumeShape> shapes;
  for (const Touchable& t : o.touchables) shapes.push_back(t.shape);
  TouchAt(o, shapes, p, move);
}

// The fish's flight from `from` to `to` as the frames after the launch and
// where the fish is in each (the preview's arc; the last is the landing).
std::vector<std::pair<int, engine::Vec3>> FlightPath(Player& fish, InteractiveObject& to, const engine::Vec3& from) {
  std::vector<std::pair<int, engine::Vec3>> path;
  FlyComponent& fly = *fish.FlyController();
  fish.gameObject().SetPosition(from);
  fly.UpdatePossibleTracks({&to}, 0, 1);
  if (fly.CurrentTrackAmount() < 1) return path;
  const float seconds = fly.PossibleTimeInFlight(0);
  const float end = seconds * fly.timeFactor;
  constexpr int kSamples = 120;
  for (int i = 0; i <= kSamples; ++i) {
    const float u = static_cast<float>(i) / kSamples;
    path.emplace_back(static_cast<int>(u * seconds / LevelRun::kFrame), fly.CalculatePossiblePosition(0, end * u));
  }
  path.emplace_back(static_cast<int>(seconds / LevelRun::kFrame), to.LandingPosition());
  return path;
}

// What the fish touches flying from `from` to `to`, on the arc its preview
// computes (the same launch that the flight replays).
void TouchOnFlight(const LevelObjects& o, Player& fish, InteractiveObject& to, Move& move) {
  FlyComponent& fly = *fish.FlyController();
  fish.gameObject().SetPosition(move.from);
  fly.UpdatePossibleTracks({&to}, 0, 1);
  if (fly.CurrentTrackAmount() < 1) return;
  const float end = fly.PossibleTimeInFlight(0) * fly.timeFactor;
  constexpr int kSamples = 120;
  for (int i = 0; i <= kSamples; ++i) {
    TouchAt(o, fly.CalculatePossiblePosition(0, end * static_cast<float>(i) / kSamples), move);
  }
  TouchAt(o, to.LandingPosition(), move);
}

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

// The phases a player's touches send to aim a cannon at `slot` (left, up, right).
std::vector<Phase> AimPhases(int slot) {
  if (slot == 0) return {Phase::SWIPE_LEFT};
  if (slot == 1) return {Phase::SWIPE_LEFT, Phase::TAP};
  return {Phase::SWIPE_RIGHT};
}

// Where the fish sits when the node aims at `slot`: a cannon's seat turns with
// the barrel, so the node is aimed and given a second to turn.
engine::Vec3 LaunchPoint(LevelRun& run, InteractiveObject& node, int slot) {
  if (KindRuleOf(node.interactiveType).launch != LaunchRule::CANNON_AIM) return node.LandingPosition();
  for (const Phase phase : AimPhases(slot)) {
    node.Act(phase);
    run.Step(60);
  }
  return node.LandingPosition();
}

// --- Moving things -----------------------------------------------------------

// A moving level is watched at kMoments moments kMomentFrames apart: 6 s,
// two turns of the shipped support's 3 s rise and sink.
constexpr int kMomentFrames = 6;
constexpr int kMoments = 60;
// Flights are watched this long at most.
constexpr int kLongestFlightFrames = 180;

// Whether a node, a can or a hazard of the level moves (a moving support
// carries it): seen over a third of a second.
bool Moves(LevelRun& run, const LevelObjects& o) {
  const auto positions = [&o] {
    std::vector<engine::Vec3> p;
    for (const InteractiveObject* n : o.nodes) p.push_back(n->gameObject().Position());
    for (const Touchable& t : o.touchables) p.push_back(t.shape.center);
    return p;
  };
  const std::vector<engine::Vec3> before = positions();
  run.Step(20);
  LevelObjects now = Collect(run, nullptr);
  std::vector<engine::Vec3> after;
  for (const InteractiveObject* n : now.nodes) after.push_back(n->gameObject().Position());
  for (const Touchable& t : now.touchables) after.push_back(t.shape.center);
  if (after.size() != before.size()) return true;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (glm::length(after[i] - before[i]) > 1e-4f) return true;
  }
  return false;
}

bool SameOutcome(const Move& a, const Move& b) {
  return a.cans == b.cans && a.touches == b.touches && a.hurts == b.hurts && a.dangers == b.dangers;
}

// One launch seen at successive moments, as the moves the search may choose
// between: one when its flight is the same at every moment, else one per
// outcome, with the longest run of moments it lasts, the widest first.
std::vector<Move> Outcomes(const std::vector<Move>& moments) {
  if (moments.empty()) return {};
  bool same = true;
  for (const Move& m : moments) same = same && SameOutcome(m, moments.front());
  if (same) return {moments.front()};
  std::vector<Move> out;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    bool known = false;
    for (const Move& m : out) known = known || SameOutcome(m, moments[i]);
    if (known) continue;
    std::size_t longest = 0, at = i;
    for (std::size_t j = i; j < moments.size();) {
      if (!SameOutcome(moments[j], moments[i])) {
        ++j;
        continue;
      }
      std::size_t k = j;
      while (k < moments.size() && SameOutcome(moments[k], moments[i])) ++k;
      if (k - j > longest) {
        longest = k - j;
        at = j + (k - j) / 2;
      }
      j = k;
    }
    Move m = moments[at];
    m.window = static_cast<double>(longest * kMomentFrames) * LevelRun::kFrame;
    out.push_back(m);
  }
  std::stable_sort(out.begin(), out.end(), [](const Move& a, const Move& b) { return a.window > b.window; });
  return out;
}

// --- Probes: what a gesture or a landing does, seen from outside ------------

struct Snapshot {
  std::uint32_t exploded = 0;
  std::vector<std::vector<InteractiveObject*>> successors;
};

Snapshot Take(const LevelObjects& o) {
  Snapshot s;
  for (std::size_t i = 0; i < o.explosives.size(); ++i) {
    if (o.explosives[i]->HasExploded()) s.exploded |= 1u << i;
  }
  for (const InteractiveObject* n : o.nodes) s.successors.push_back(n->nextObjects);
  return s;
}

struct Effect {
  std::uint32_t explodes = 0;
  bool rewires = false;
};

Effect Difference(const Snapshot& before, const Snapshot& after) {
  return {after.exploded & ~before.exploded, after.successors != before.successors};
}

// A tap or a hold on a gadget jumper, as the player's release would send it.
Effect ProbeGesture(const Options& options, int index, int node, Gesture gesture) {
  LevelRun run(options, index);
  run.Step(kSettleFrames);
  const LevelObjects o = Collect(run, nullptr);
  const Snapshot before = Take(o);
  InteractiveObject& n = *o.nodes[static_cast<std::size_t>(node)];
  if (gesture == Gesture::Hold) {
    for (int i = 0; i < 20; ++i) {
      n.Act(Phase::HOLD);
      run.Step();
    }
    n.Act(Phase::HOLD_UP);
  } else {
    n.Act(Phase::TAP);
  }
  run.Step(kSettleFrames);
  return Difference(before, Take(o));
}

struct Arrival {
  std::uint32_t explodes = 0;
  bool killsNextTime = false;
  double fuseSeconds = 0;  // 0: nothing burns
};

// A landing on a node that hears LANDING; then, a while later, another one.
Arrival ProbeArrival(const Options& options, int index, int node) {
  LevelRun run(options, index);
  run.Step(kSettleFrames);
  const LevelObjects o = Collect(run, nullptr);
  const Snapshot before = Take(o);
  InteractiveObject& n = *o.nodes[static_cast<std::size_t>(node)];
  const InteractiveObjectType kind = n.interactiveType;
  n.Act(Phase::LANDING);
  run.Step();
  Arrival a;
  a.explodes = Difference(before, Take(o)).explodes;
  // A fuse burns down: the frames until the node turns into something else
  // (a bomb jumper, burnt) are the time the fish has to leave it.
  for (int frame = 1; frame < 4 * 60; ++frame) {
    if (a.fuseSeconds == 0 && n.interactiveType != kind) a.fuseSeconds = frame * LevelRun::kFrame;
    run.Step();
  }
  bool died = false;
  const engine::Subscription watch = Player::deathDelegate.Subscribe([&died](InteractiveObjectType) { died = true; });
  n.Act(Phase::LANDING);
  Player::deathDelegate.Unsubscribe(watch);
  a.killsNextTime = died;
  return a;
}

}  // namespace

bool FliesAsNow(LevelRun& run, int track, const Move& move) {
  Player& fish = run.fish();
  FlyComponent& fly = *fish.FlyController();
  if (!fly.HasTrack(track)) return false;
  const LevelObjects o = Collect(run, nullptr);
  Move now;
  const engine::Vec3 shift = fish.gameObject().Position() - fly.CalculatePossiblePosition(track, 0);
  const float end = fly.PossibleTimeInFlight(track) * fly.timeFactor;
  constexpr int kSamples = 120;
  for (int i = 0; i <= kSamples; ++i) {
    TouchAt(o, fly.CalculatePossiblePosition(track, end * static_cast<float>(i) / kSamples) + shift, now);
  }
  // The flight ends on its target, where the fish is put down.
  TouchAt(o, fly.CalculatePossiblePosition(track, end), now);
  std::uint32_t live = 0;
  for (std::size_t i = 0; i < o.explosives.size(); ++i) {
    if (!o.explosives[i]->HasExploded()) live |= 1u << i;
  }
  return now.hurts == move.hurts && (now.touches & live) == (move.touches & live) && (now.cans & move.cans) == move.cans;
}

std::string PathIn(const engine::GameObject& level, const engine::GameObject& o) {
  std::string path = o.Name();
  for (const engine::GameObject* p = o.Parent(); p && p != &level; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

Graph ReadGraph(const Options& options, int index) {
  Graph g;
  {
    LevelRun run(options, index);
    run.Step();
    const LevelObjects o = Collect(run, &g);
    for (const InteractiveObject* n : o.nodes) {
      Node node;
      node.name = PathIn(*o.level, n->gameObject());
      node.kind = n->interactiveType;
      const IReactionScript* reaction = n->Reaction();
      node.gadget = reaction && reaction->IsGadget();
      g.nodes.push_back(node);
    }
    const auto* start = o.level->GetComponentInChildren<PlayerStart>(true);
    if (start && o.index.count(start->startInteractiveObject)) g.start = o.index.at(start->startInteractiveObject);
    g.boss = start && start->isBossLevel;
    std::set<std::string> hazards;
    for (const ExplosiveObject* e : o.explosives) {
      if (const char* hazard = e->HazardName()) hazards.insert(hazard);
    }
    std::vector<Killer*> killers;
    o.level->GetComponentsInChildren(killers, true);
    if (!killers.empty()) hazards.insert("killer");
    g.hazards.assign(hazards.begin(), hazards.end());
    g.killersKill = !g.boss;
  }

  // Gadgets: each gadget kind a swipe launches from may do something on a tap
  // or a hold (the harpoon's tap is the boss fight's, tried there); each node
  // that hears LANDING may do something when landed on.
  struct Stay {
    int node;
    Gesture gesture;
    Effect effect;
  };
  std::vector<Stay> stays;
  std::vector<int> switches;
  int fuses = 0;
  for (std::size_t i = 0; i < g.nodes.size(); ++i) {
    const int n = static_cast<int>(i);
    const KindRule& rule = KindRuleOf(g.nodes[i].kind);
    if (rule.launch == LaunchRule::SWIPE_SIDES && rule.gadget) {
      for (const Gesture gesture : {Gesture::Tap, Gesture::Hold}) {
        const Effect e = ProbeGesture(options, index, n, gesture);
        if (!e.explodes && !e.rewires) continue;
        if (e.rewires && std::find(switches.begin(), switches.end(), n) == switches.end()) switches.push_back(n);
        stays.push_back({n, gesture, e});
      }
    }
    if (rule.arrival == ArrivalRule::SEND_LANDING) {
      const Arrival a = ProbeArrival(options, index, n);
      g.nodes[i].explodesOnArrival = a.explodes;
      if (a.killsNextTime && fuses < 32) g.nodes[i].fuse = fuses++;
      g.nodes[i].fuseSeconds = a.fuseSeconds;
    }
  }
  if (switches.size() > 8) switches.resize(8);

  // One reading of the geometry per layout of the switches.
  g.layouts.resize(std::size_t{1} << switches.size());
  for (std::size_t layoutIndex = 0; layoutIndex < g.layouts.size(); ++layoutIndex) {
    LevelRun run(options, index);
    run.Step(kSettleFrames);
    LevelObjects o = Collect(run, nullptr);
    for (std::size_t s = 0; s < switches.size(); ++s) {
      if (!(layoutIndex & (std::size_t{1} << s))) continue;
      o.nodes[static_cast<std::size_t>(switches[s])]->Act(Phase::TAP);
      run.Step(kSettleFrames);
    }
    // Killers and explosives may move with their supports: read them now.
    o = Collect(run, nullptr);
    Layout& layout = g.layouts[layoutIndex];
    layout.dangers = o.dangers;
    layout.moves.resize(o.nodes.size());
    for (const InteractiveObject* n : o.nodes) {
      layout.position.push_back(n->gameObject().Position());
      layout.landing.push_back(n->LandingPosition());
    }
    if (layoutIndex == 0) {
      Move standing;
      TouchAt(o, layout.landing[static_cast<std::size_t>(g.start)], standing);
      g.cansAtStart = standing.cans;
    }
    // Where the fish sits for each launch, from the node's position: a
    // cannon is aimed (and given time to turn) once, before the level is
    // watched moving.
    struct Launch {
      std::size_t node;
      Gesture gesture;
      InteractiveObject* target;
      engine::Vec3 seat;  // from the node's position
    };
    std::vector<Launch> launches;
    for (std::size_t i = 0; i < o.nodes.size(); ++i) {
      InteractiveObject& n = *o.nodes[i];
      for (const auto& [gesture, slot] : Launches(n.interactiveType)) {
        if (slot >= static_cast<int>(n.nextObjects.size())) continue;
        InteractiveObject* target = n.nextObjects[static_cast<std::size_t>(slot)];
        if (!target || !o.index.count(target)) continue;
        launches.push_back({i, gesture, target, LaunchPoint(run, n, slot) - n.gameObject().Position()});
      }
    }
    // The flights at one moment, or, when anything moves, at moments a tenth
    // of a second apart over a while, each against where the things it may
    // touch are as the fish flies by.
    // A boss's attacks move too, but are no support to time a launch by:
    // its fight is played in the real game.
    const bool moves = !g.boss && Moves(run, o);
    std::vector<std::vector<Move>> seen(launches.size());
    if (!moves) {
      o = Collect(run, nullptr);
      for (std::size_t l = 0; l < launches.size(); ++l) {
        const Launch& launch = launches[l];
        Move move;
        move.gesture = launch.gesture;
        move.to = o.index.at(launch.target);
        move.from = o.nodes[launch.node]->gameObject().Position() + launch.seat;
        TouchOnFlight(o, run.fish(), *launch.target, move);
        seen[l].push_back(move);
      }
    } else {
      struct Flight {
        std::size_t launch;
        int frame;  // of the launch
        std::vector<std::pair<int, engine::Vec3>> path;  // frames after the launch, and where the fish is
        Move move;
      };
      std::vector<Flight> flights;
      std::vector<std::vector<engine::VolumeShape>> shapes;  // per frame, per touchable
      const int frames = kMoments * kMomentFrames + kLongestFlightFrames;
      for (int frame = 0; frame < frames; ++frame) {
        o = Collect(run, nullptr);
        if (frame % kMomentFrames == 0 && frame / kMomentFrames < kMoments) {
          for (std::size_t l = 0; l < launches.size(); ++l) {
            const Launch& launch = launches[l];
            Flight f{l, frame, {}, {}};
            f.move.gesture = launch.gesture;
            f.move.to = o.index.at(launch.target);
            f.move.from = o.nodes[launch.node]->gameObject().Position() + launch.seat;
            f.path = FlightPath(run.fish(), *launch.target, f.move.from);
            flights.push_back(std::move(f));
          }
          // Out of the way of everything while the level moves on.
          run.fish().gameObject().SetPosition(engine::Vec3(1000, 1000, 0));
        }
        std::vector<engine::VolumeShape> now;
        for (const Touchable& t : o.touchables) now.push_back(t.shape);
        shapes.push_back(std::move(now));
        run.Step();
      }
      for (Flight& f : flights) {
        for (const auto& [after, at] : f.path) {
          const std::size_t frame = static_cast<std::size_t>(std::min(f.frame + after, frames - 1));
          TouchAt(o, shapes[frame], at, f.move);
        }
        seen[f.launch].push_back(f.move);
      }
    }
    for (std::size_t l = 0; l < launches.size(); ++l) {
      for (const Move& move : Outcomes(seen[l])) layout.moves[launches[l].node].push_back(move);
    }
    for (const Stay& stay : stays) {
      Move move;
      move.gesture = stay.gesture;
      move.to = stay.node;
      move.from = layout.landing[static_cast<std::size_t>(stay.node)];
      move.explodes = stay.effect.explodes;
      const auto s = std::find(switches.begin(), switches.end(), stay.node);
      if (stay.effect.rewires && s != switches.end()) move.flips = 1u << (s - switches.begin());
      layout.moves[static_cast<std::size_t>(stay.node)].push_back(move);
    }
  }
  return g;
}

}  // namespace game::check
