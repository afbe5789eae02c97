// The level checker's player: touches where a thumb would make them, each
// when the fish rests and a moment has passed.
#include "checker/level_check_record.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "bosses/boss.h"
#include "engine/input_script.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/game_manager.h"
#include "checker/level_check.h"
#include "checker/level_check_graph.h"
#include "checker/level_check_run.h"
#include "world/interactive_object.h"
#include "player/player.h"

namespace game::check {

namespace {

constexpr double kFrame = LevelRun::kFrame;
constexpr const char* kTutorialPress = "press UI/Tutorial Button";

// A touch a player makes: the checker presses where a thumb would, in the
// lower middle of a 1080 x 1920 screen, clear of the banner.
enum class Touch { SwipeLeft, SwipeRight, Tap, Hold, TutorialButton };

std::vector<Touch> TouchesFor(Gesture gesture, int aimedSlot) {
  const auto fire = [aimedSlot](int slot, std::vector<Touch> aim) {
    if (aimedSlot == slot) return std::vector<Touch>{Touch::Hold};
    aim.push_back(Touch::Hold);
    return aim;
  };
  switch (gesture) {
    case Gesture::SwipeLeft:
      return {Touch::SwipeLeft};
    case Gesture::SwipeRight:
      return {Touch::SwipeRight};
    case Gesture::FireLeft:
      return fire(0, {Touch::SwipeLeft});
    case Gesture::FireUp:
      // A tap turns the barrel one step on from the left.
      return fire(1, aimedSlot == 0 ? std::vector<Touch>{Touch::Tap} : std::vector<Touch>{Touch::SwipeLeft, Touch::Tap});
    case Gesture::FireRight:
      return fire(2, {Touch::SwipeRight});
    case Gesture::Tap:
      return {Touch::Tap};
    case Gesture::Hold:
      return {Touch::Hold};
  }
  return {};
}

// A touch as script lines, frame by frame from the first.
std::vector<std::string> LinesFor(Touch touch) {
  switch (touch) {
    case Touch::SwipeLeft:
      return {"down 540 700", "move 440 700", "up 340 700"};
    case Touch::SwipeRight:
      return {"down 540 700", "move 640 700", "up 740 700"};
    case Touch::Tap:
      return {"down 540 700", "up 540 700"};
    case Touch::Hold: {
      // Released after 0.45 s: a hold that fires, before the automatic release.
      std::vector<std::string> lines{"down 540 700"};
      for (int i = 0; i < 26; ++i) lines.emplace_back();
      lines.emplace_back("up 540 700");
      return lines;
    }
    case Touch::TutorialButton:
      return {kTutorialPress};
  }
  return {};
}

double LastTime(const engine::InputScript& script) { return script.events.empty() ? 0 : script.events.back().time; }

}  // namespace

// Each gesture is asked for once the fish rests, its own animation (a
// turning barrel) is over and a moment has passed, as a player would wait;
// the touches are written down with the times they were made.
Recording Record(const Options& options, int index, const Graph& graph, const Planner& plan, const Play& play) {
  Recording out;
  LevelRun run(options, index);
  engine::Runtime& rt = run.runtime();
  std::ostringstream script;
  script << play.prefix;
  engine::ScriptPlayer prefix(engine::ParseInputScript(play.prefix, "prefix"));
  const double prefixEnd = LastTime(engine::ParseInputScript(play.prefix, "prefix"));
  std::vector<std::string> pending;  // lines of the touch being made, one a frame
  std::vector<Touch> touches;        // still to make on the current node
  double readySince = -1;
  double askAt = 0;
  bool tutorialPressed = play.prefix.find(kTutorialPress) != std::string::npos;
  std::unique_ptr<engine::ScriptPlayer> press;
  const double limit = play.until > 0 ? std::min(play.until, options.secondsPerLevel) : options.secondsPerLevel;
  const auto finish = [&](Recording& r) {
    r.seconds = rt.clock().UnscaledNowPrecise();
    r.lifes = run.fish().Lifes();
    if (const Boss* boss = rt.scene().FindComponent<Boss>(true)) r.bossLifes = boss->lifes;
    if (r.script.empty()) r.script = script.str();
  };

  while (rt.clock().UnscaledNowPrecise() < limit) {
    const double frameTime = rt.clock().UnscaledNowPrecise() + kFrame;
    // Written half a frame early, so rounding never moves it to a later frame.
    const double stamp = frameTime - kFrame / 2;
    prefix.BeforeFrame(rt, kFrame);
    if (press) press->BeforeFrame(rt, kFrame);
    if (!pending.empty()) {
      const std::string line = pending.front();
      pending.erase(pending.begin());
      if (!line.empty()) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f ", stamp);
        script << time << line << "\n";
        const engine::InputScript one = engine::ParseInputScript("0 " + line, "checker");
        press = std::make_unique<engine::ScriptPlayer>(one);
        press->BeforeFrame(rt, kFrame);
      }
    }
    rt.Step(kFrame);
    const GameState state = run.gm().State();
    const double now = rt.clock().UnscaledNowPrecise();
    if (state == GameState::WIN_SCREEN) {
      // A replay stops on the win panel.
      char time[32];
      std::snprintf(time, sizeof time, "%.3f ", now + 0.25);
      script << time << "quit\n";
      out.won = true;
      finish(out);
      return out;
    }
    if (state == GameState::PLAYER_IS_DEAD || state == GameState::GAME_OVER_SCREEN) {
      const InteractiveObject* at = run.fish().currentInteractiveObject;
      out.died = true;
      out.problem = "the fish died playing the level, at " + (at ? at->gameObject().Name() : std::string("?"));
      finish(out);
      return out;
    }
    if (play.stop && play.stop(now)) {
      out.stopped = true;
      finish(out);
      return out;
    }
    if (now < prefixEnd || now < play.notBefore || !pending.empty()) continue;
    if (state == GameState::TUTORIAL && !tutorialPressed) {
      // A player watches the tutorial a moment before tapping it away (and a
      // replay from the loading scene reaches the level a few frames later).
      if (now < 0.5) continue;
      tutorialPressed = true;
      pending = LinesFor(Touch::TutorialButton);
      continue;
    }
    Player& fish = run.fish();
    InteractiveObject* current = fish.currentInteractiveObject;
    const bool resting = state == GameState::GAMEPLAY && fish.IsAlive() && fish.processTouchesHere &&
                         !fish.IsFlying() && current && !current->IsSelfActionInProgress();
    if (!resting) {
      readySince = -1;
      continue;
    }
    if (readySince < 0) {
      readySince = now;
      askAt = now;
    }
    if (touches.empty() && now >= askAt) {
      const std::string here = PathIn(*run.gm().CurrentLevelObject(), current->gameObject());
      int node = -1;
      for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
        if (graph.nodes[i].name == here) node = static_cast<int>(i);
      }
      const std::optional<Gesture> next = plan(run, node, now, out.problem);
      if (out.problem == kStopPlaying) {
        out.problem.clear();
        out.stopped = true;
        finish(out);
        return out;
      }
      if (!out.problem.empty()) {
        finish(out);
        return out;
      }
      if (next) {
        touches = TouchesFor(*next, current->nextIndex);
      } else {
        askAt = now + play.askAgain;
      }
    }
    // A short wait after landing or after the last touch, as a player takes.
    // Never a long one: a bomb jumper's fuse is burning.
    if (now - readySince < 0.25 || touches.empty()) continue;
    pending = LinesFor(touches.front());
    touches.erase(touches.begin());
    readySince = -1;
  }
  finish(out);
  if (play.until > 0 && play.until <= options.secondsPerLevel) {
    out.stopped = true;
  } else {
    out.problem = "the level was not won within " + std::to_string(static_cast<int>(limit)) + " s";
  }
  return out;
}

Planner FollowWay(const Graph& graph, const Way& way) {
  auto step = std::make_shared<std::size_t>(0);
  auto made = std::make_shared<bool>(false);
  return [&graph, &way, step, made](LevelRun& run, int node, double, std::string& problem) -> std::optional<Gesture> {
    // Resting again after a gesture: on the way's next node, which is the
    // same one after a tap or a hold.
    if (*made) ++*step;
    *made = false;
    const int expected = way.nodes[*step];
    if (node != expected) {
      const std::string here = node >= 0 ? graph.nodes[static_cast<std::size_t>(node)].name : "an unknown node";
      const std::string after = *step > 0 ? "after '" + std::string(GestureName(way.gestures[*step - 1])) + "' " : "";
      problem = after + "the fish rests on " + here + ", the way goes to " + graph.nodes[static_cast<std::size_t>(expected)].name;
      return std::nullopt;
    }
    if (*step >= way.gestures.size()) return std::nullopt;
    // A swipe whose flight depends on its moment waits for the moment the
    // search chose (asked again every frame).
    const Gesture gesture = way.gestures[*step];
    const bool swipe = gesture == Gesture::SwipeLeft || gesture == Gesture::SwipeRight;
    if (swipe && *step < way.moves.size() && way.moves[*step].window > 0 &&
        !FliesAsNow(run, gesture == Gesture::SwipeLeft ? 0 : 1, way.moves[*step])) {
      return std::nullopt;
    }
    *made = true;
    return gesture;
  };
}

Replay PlayScript(const Options& options, int index, const std::string& script) {
  Replay out;
  LevelRun run(options, index);
  engine::Runtime& rt = run.runtime();
  engine::ScriptPlayer player(engine::ParseInputScript(script, "level script"));
  int cans = 0;
  const engine::Subscription picked = GameManager::collectWormDelegate.Subscribe([&cans] { ++cans; });
  while (rt.clock().UnscaledNowPrecise() < options.secondsPerLevel) {
    player.BeforeFrame(rt, kFrame);
    rt.Step(kFrame);
    const GameState state = run.gm().State();
    if (state == GameState::WIN_SCREEN) {
      out.won = true;
      break;
    }
    if (state == GameState::PLAYER_IS_DEAD || state == GameState::GAME_OVER_SCREEN) {
      out.problem = "the recorded script dies";
      break;
    }
  }
  GameManager::collectWormDelegate.Unsubscribe(picked);
  out.cans = cans;
  out.seconds = rt.clock().UnscaledNowPrecise();
  if (!out.won && out.problem.empty()) out.problem = "the recorded script does not reach the win panel";
  if (!player.Errors().empty()) out.problem = player.Errors().front();
  return out;
}

// The script of a won level, with a header saying how to replay it.

}  // namespace game::check
