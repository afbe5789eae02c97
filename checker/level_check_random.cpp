#include "checker/level_check_random.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/input_script.h"
#include "engine/runtime.h"
#include "game/game_manager.h"
#include "checker/level_check.h"
#include "checker/level_check_run.h"
#include "player/player.h"

namespace game::check {

namespace {

constexpr double kFrame = LevelRun::kFrame;
// When a level opening with a tutorial has it tapped away, as the recorder does.
constexpr double kTutorialTap = 0.5;
// A flight or a boss's last blow may end after the last gesture.
constexpr double kAfterLastGesture = 5;

// splitmix64: small, and the same everywhere (the standard library's
// distributions differ between libraries).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From lo to hi, both included.
  int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  double Between(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0; }

 private:
  std::uint64_t state_;
};

// The middle of a 1080 x 1920 screen (y up from the bottom).
constexpr int kLeft = 100, kRight = 980, kBottom = 450, kTop = 1450;

struct Writer {
  std::ostringstream out;
  // An event at the start of frame `frame` (counted from 0 at the script's
  // start), written half a frame early so that rounding never moves it on.
  void At(int frame, const char* what, int x, int y) {
    char line[64];
    std::snprintf(line, sizeof line, "%.4f %s %d %d\n", (frame + 0.5) * kFrame, what, x, y);
    out << line;
  }
};

}  // namespace

std::string RandomScript(std::uint64_t seed) {
  Random random(seed);
  Writer w;
  const int last = static_cast<int>(kRandomScriptSeconds / kFrame);
  int frame = static_cast<int>(kTutorialTap / kFrame) + 1;
  while (true) {
    frame += static_cast<int>(random.Between(0.3, 1.5) / kFrame);
    // Out of 20: 8 swipes, 2 flicks, 5 taps, 5 holds.
    const int roll = random.Between(0, 19);
    const int kind = roll < 8 ? 0 : roll < 10 ? 1 : roll < 15 ? 2 : 3;
    int frames = 1;
    int dx = 0, dy = 0;
    if (kind == 0 || kind == 1) {
      frames = random.Between(1, 14);
      const int length = random.Between(20, 400) * (random.Between(0, 1) ? 1 : -1);
      (kind == 0 ? dx : dy) = length;
    } else if (kind == 2) {
      frames = random.Between(1, 6);
    } else {
      frames = random.Between(13, 50);
    }
    if (frame + frames > last) break;
    // Where the finger goes down, so that the whole stroke stays in the middle.
    const int x = random.Between(std::max(kLeft, kLeft - dx), std::min(kRight, kRight - dx));
    const int y = random.Between(std::max(kBottom, kBottom - dy), std::min(kTop, kTop - dy));
    w.At(frame, "down", x, y);
    for (int f = 1; f < frames; ++f) {
      if (dx || dy) w.At(frame + f, "move", x + dx * f / frames, y + dy * f / frames);
    }
    frame += frames;
    w.At(frame, "up", x + dx, y + dy);
  }
  return w.out.str();
}

std::uint64_t RandomSeed(int index, int script) {
  return (static_cast<std::uint64_t>(index + 1) << 32) ^ static_cast<std::uint64_t>(script) ^ 0x5EEDull;
}

RandomPlay PlayRandom(const Options& options, int index, std::uint64_t seed) {
  RandomPlay out;
  LevelRun run(options, index);
  engine::Runtime& rt = run.runtime();
  bool died = false;
  const engine::Subscription death = Player::deathDelegate.Subscribe([&died](InteractiveObjectType) { died = true; });
  engine::ScriptPlayer script(engine::ParseInputScript(RandomScript(seed), "random script"));
  std::unique_ptr<engine::ScriptPlayer> tutorial;
  bool tutorialSeen = false;
  while (!died && rt.clock().UnscaledNowPrecise() < kRandomScriptSeconds + kAfterLastGesture) {
    if (!tutorialSeen && rt.clock().UnscaledNowPrecise() >= kTutorialTap - kFrame / 2) {
      // The script's first gesture comes after this: the tutorial, when the
      // level opens with one, is tapped away first.
      tutorialSeen = true;
      if (run.gm().State() == GameState::TUTORIAL) {
        tutorial = std::make_unique<engine::ScriptPlayer>(engine::ParseInputScript("0 press UI/Tutorial Button", "checker"));
      }
    }
    if (tutorial) tutorial->BeforeFrame(rt, kFrame);
    script.BeforeFrame(rt, kFrame);
    rt.Step(kFrame);
    const GameState state = run.gm().State();
    if (state == GameState::WIN_SCREEN) {
      out.won = true;
      break;
    }
    if (state == GameState::PLAYER_IS_DEAD || state == GameState::GAME_OVER_SCREEN) died = true;
  }
  Player::deathDelegate.Unsubscribe(death);
  out.seconds = rt.clock().UnscaledNowPrecise();
  return out;
}

}  // namespace game::check
