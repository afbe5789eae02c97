// The soak: random play, headless, for many simulated hours over every level
// of the game. Each session starts on one level (round robin) with a random
// worm balance and plays random taps, swipes, holds, a second finger, presses
// of the buttons on screen, Escape, putting the game away and closing ads,
// through the same frame step as the front ends. It reports, per run:
//
//   sessions, simulated hours, errors (an exception out of a frame), and stuck
//   sessions: an end panel up during play, or no change of the game state or
//   of the fish's place for a long time while touches arrive. A flight counts
//   as a change only while the fish moves: a flight that stands still (a
//   paused flight that nothing resumes) is stuck too.
//
// Crashes and sanitizer reports end the process; tools/soak.sh counts those.
//
//   leapfin_soak [--hours H] [--session-minutes M] [--seed N] [--asset-dir DIR]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/frame_step.h"
#include "engine/ad_service.h"
#include "engine/component_registry.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "player/player.h"
#include "session/game_session.h"
#include "ui/restart_panel.h"
#include "ui/win_panel.h"
#include "world/game_state.h"

namespace {

using game::GameManager;
using GameState = GameManager::GameState;

constexpr double kFrame = 1.0 / 60;
constexpr double kStuckSeconds = 180;  // no progress for this long while touches arrive

struct Options {
  double hours = 1;
  double sessionMinutes = 10;
  std::uint64_t seed = 1;
  std::string assetDir = LEAPFIN_ASSET_DIR;
};

struct Outcome {
  std::string stuck;  // why the session was stuck, if it was
  std::string error;  // an exception out of a frame
  std::map<std::string, int> states;  // frames spent per state, for the report
  int wins = 0, deaths = 0;           // end panels reached, to show that play gets somewhere
};

// The gameplay scene over the soak's asset folder, with nothing saved.
game::SessionOptions Gameplay(const Options& options, std::uint64_t seed) {
  game::SessionOptions s;
  s.runtime = engine::RuntimeOptions{options.assetDir, "", seed};
  s.scene = "Gameplay";
  return s;
}

// A player on `level` (from 0), as far as it and no further, with a random
// worm balance drawn from `random`.
game::SessionOptions PlayerOn(const Options& options, std::uint64_t seed, int level, std::mt19937_64& random) {
  game::SessionOptions s = Gameplay(options, seed);
  s.runtime.language = seed % 2 ? "en" : "ru";
  s.level = level;
  s.maxLevel = level;
  s.worms = std::uniform_int_distribution<int>(0, 1200)(random);
  return s;
}

class Session {
 public:
  Session(const Options& options, std::uint64_t seed, int level)
      : random_(seed), session_(PlayerOn(options, seed, level, random_)), runtime_(&session_.runtime()) {
    session_.Load();
    step_ = std::make_unique<app::FrameStep>(*runtime_, std::nullopt);
  }

  Outcome Run(std::int64_t frames) {
    Outcome out;
    GameManager* gm = runtime_->scene().FindComponent<GameManager>(true);
    if (!gm) {
      out.error = "no GameManager in the gameplay scene";
      return out;
    }
    GameState lastState = gm->State();
    const void* lastPlace = nullptr;
    engine::Vec3 lastFishAt{0, 0, 0};
    std::int64_t lastProgress = 0, touchesSinceProgress = 0;
    for (frame_ = 0; frame_ < frames && !runtime_->QuitRequested(); ++frame_) {
      bool putAway = false;
      if (frame_ >= nextAction_) {
        putAway = Act(*gm);
        ++touchesSinceProgress;
        nextAction_ = frame_ + Frames(std::uniform_real_distribution<double>(0.15, 2.0)(random_));
      }
      RunDue();
      try {
        step_->Run(kFrame, putAway);
      } catch (const std::exception& e) {
        out.error = e.what();
        return out;
      }
      if (!runtime_->Failure().empty()) {
        out.error = runtime_->Failure();
        return out;
      }
      const GameState state = gm->State();
      ++out.states[game::GameStateName(state)];
      const void* place = gm->player ? static_cast<const void*>(gm->player->currentInteractiveObject) : nullptr;
      const bool flying = gm->player && gm->player->IsFlying();
      const engine::Vec3 fishAt = gm->player ? gm->player->gameObject().Position() : engine::Vec3(0, 0, 0);
      const bool flies = flying && fishAt != lastFishAt;
      lastFishAt = fishAt;
      if (state != lastState && state == GameState::WIN_SCREEN) ++out.wins;
      if (state != lastState && state == GameState::GAME_OVER_SCREEN) ++out.deaths;
      if (state != lastState || place != lastPlace || flies) {
        lastState = state;
        lastPlace = place;
        lastProgress = frame_;
        touchesSinceProgress = 0;
      }
      if (state == GameState::GAMEPLAY &&
          (gm->winPanel->gameObject().ActiveInHierarchy() || gm->restartPanel->gameObject().ActiveInHierarchy())) {
        out.stuck = "an end panel is up during play at frame " + std::to_string(frame_);
        return out;
      }
      if (frame_ - lastProgress > Frames(kStuckSeconds) && touchesSinceProgress > 30) {
        out.stuck = "no change for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in " +
                    game::GameStateName(state) + (flying ? ", the fish flying without moving," : "") + " at frame " +
                    std::to_string(frame_);
        return out;
      }
    }
    return out;
  }

 private:
  static std::int64_t Frames(double seconds) { return static_cast<std::int64_t>(seconds / kFrame + 0.5); }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  engine::Vec2 AnyPoint() {
    return {Uniform(0, runtime_->input().ScreenWidth()), Uniform(0, runtime_->input().ScreenHeight())};
  }
  void At(std::int64_t frame, std::function<void()> action) { due_.push_back({frame, std::move(action)}); }
  void RunDue() {
    for (std::size_t i = 0; i < due_.size();) {
      if (due_[i].first <= frame_) {
        auto action = std::move(due_[i].second);
        due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
        action();
      } else {
        ++i;
      }
    }
  }

  // One random thing a player does; true when the player puts the game away.
  bool Act(GameManager&) {
    engine::TouchTracker& touches = runtime_->touches();
    engine::AdService* ads = runtime_->services().ads;
    if (ads && ads->IsShowing() && Uniform(0, 1) < 0.5f) {
      ads->CloseShownAd();
      return false;
    }
    const float pick = Uniform(0, 1);
    const std::int64_t finger = Uniform(0, 1) < 0.1f ? 1 : 0;  // sometimes a second finger
    if (pick < 0.30f) {  // a swipe
      const engine::Vec2 from = AnyPoint();
      const engine::Vec2 to(from.x + (Uniform(0, 1) < 0.5f ? -1.0f : 1.0f) * Uniform(40, 500), from.y + Uniform(-80, 80));
      const int steps = 2 + static_cast<int>(Uniform(0, 5));
      touches.Down(finger, from);
      for (int s = 1; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        At(frame_ + s, [&touches, finger, from, to, t] { touches.Move(finger, from + (to - from) * t); });
      }
      At(frame_ + steps + 1, [&touches, finger, to] { touches.Up(finger, to); });
    } else if (pick < 0.50f) {  // a tap
      const engine::Vec2 p = AnyPoint();
      touches.Down(finger, p);
      At(frame_ + 1 + static_cast<int>(Uniform(0, 4)), [&touches, finger, p] { touches.Up(finger, p); });
    } else if (pick < 0.65f) {  // a hold (a cannon's charge)
      const engine::Vec2 p = AnyPoint();
      touches.Down(finger, p);
      At(frame_ + Frames(Uniform(0.25f, 1.2f)), [&touches, finger, p] { touches.Up(finger, p); });
    } else if (pick < 0.92f) {  // a press of a button on screen
      std::vector<engine::Button*> buttons;
      for (engine::Button* b : runtime_->scene().FindComponents<engine::Button>()) {
        if (b->IsActiveAndEnabled() && b->interactable && b->gameObject().GetComponent<engine::RectTransform>())
          buttons.push_back(b);
      }
      if (buttons.empty()) return false;
      engine::Button* b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random_)];
      const engine::Vec2 c = b->gameObject().GetComponent<engine::RectTransform>()->Rect().Center();
      touches.Down(2, c);
      At(frame_ + 1, [&touches, c] { touches.Up(2, c); });
    } else if (pick < 0.97f) {
      runtime_->PressKey("escape");
    } else {
      return true;  // the game is put away for a frame
    }
    return false;
  }

  std::mt19937_64 random_;  // before the session, which draws the worm balance from it
  game::GameSession session_;
  engine::Runtime* runtime_;
  std::unique_ptr<app::FrameStep> step_;
  std::int64_t frame_ = 0;
  std::int64_t nextAction_ = 30;
  std::vector<std::pair<std::int64_t, std::function<void()>>> due_;
};

bool ReadOption(int& i, int argc, char** argv, const char* name, std::string& out) {
  if (std::string(argv[i]) != name) return false;
  if (i + 1 >= argc) {
    std::fprintf(stderr, "leapfin_soak: %s needs a value\n", name);
    std::exit(2);
  }
  out = argv[++i];
  return true;
}

int LevelCount(const Options& options) {
  game::GameSession session(Gameplay(options, 1));
  session.Load();
  GameManager* gm = session.runtime().scene().FindComponent<GameManager>(true);
  return gm ? gm->LevelCount() : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string v;
    if (ReadOption(i, argc, argv, "--hours", v)) {
      options.hours = std::atof(v.c_str());
    } else if (ReadOption(i, argc, argv, "--session-minutes", v)) {
      options.sessionMinutes = std::atof(v.c_str());
    } else if (ReadOption(i, argc, argv, "--seed", v)) {
      options.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (ReadOption(i, argc, argv, "--asset-dir", v)) {
      options.assetDir = v;
    } else {
      std::fprintf(stderr, "usage: leapfin_soak [--hours H] [--session-minutes M] [--seed N] [--asset-dir DIR]\n");
      return 2;
    }
  }
  if (!(options.hours > 0) || !(options.sessionMinutes > 0) || options.hours > 1e5 || options.sessionMinutes > 1e4) {
    std::fprintf(stderr, "leapfin_soak: --hours and --session-minutes must be above 0\n");
    return 2;
  }
  int levels = 0;
  try {
    levels = LevelCount(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "leapfin_soak: the gameplay scene does not load: %s\n", e.what());
    return 1;
  }
  if (levels <= 0) {
    std::fprintf(stderr, "leapfin_soak: the gameplay scene has no levels\n");
    return 1;
  }
  const std::int64_t framesPerSession = static_cast<std::int64_t>(options.sessionMinutes * 60 / kFrame);
  const std::int64_t sessions =
      std::max<std::int64_t>(1, static_cast<std::int64_t>(options.hours * 60 / options.sessionMinutes + 0.5));
  std::int64_t stuck = 0, errors = 0, frames = 0, wins = 0, deaths = 0;
  std::map<std::string, std::int64_t> states;
  for (std::int64_t s = 0; s < sessions; ++s) {
    const int level = static_cast<int>(s % levels);
    const std::uint64_t seed = options.seed * 1000003u + static_cast<std::uint64_t>(s);
    Outcome out;
    try {
      Session session(options, seed, level);
      out = session.Run(framesPerSession);
    } catch (const std::exception& e) {
      out.error = e.what();
    }
    wins += out.wins;
    deaths += out.deaths;
    for (const auto& [name, n] : out.states) {
      states[name] += n;
      frames += n;
    }
    if (!out.stuck.empty()) {
      ++stuck;
      std::printf("soak: session %lld (level %d, seed %llu) stuck: %s\n", static_cast<long long>(s), level,
                  static_cast<unsigned long long>(seed), out.stuck.c_str());
    }
    if (!out.error.empty()) {
      ++errors;
      std::printf("soak: session %lld (level %d, seed %llu) error: %s\n", static_cast<long long>(s), level,
                  static_cast<unsigned long long>(seed), out.error.c_str());
    }
  }
  std::printf("soak: %lld sessions over %d levels, %.2f simulated hours, %lld errors, %lld stuck sessions\n",
              static_cast<long long>(sessions), levels, static_cast<double>(frames) * kFrame / 3600, static_cast<long long>(errors),
              static_cast<long long>(stuck));
  std::printf("soak: %lld wins, %lld deaths\n", static_cast<long long>(wins), static_cast<long long>(deaths));
  std::printf("soak: time by state:");
  for (const auto& [name, n] : states) std::printf(" %s %.1f%%", name.c_str(), 100.0 * static_cast<double>(n) / static_cast<double>(frames ? frames : 1));
  std::printf("\n");
  return stuck || errors ? 1 : 0;
}
