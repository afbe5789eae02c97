#include "app/headless.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch.h"
#include "app/screenshot_frame.h"
#include "engine/ad_service.h"
#include "engine/input_script.h"
#include "game/registry.h"
#include "game/state_dump.h"

namespace app {

namespace {

// Without --frames or --seconds a run lasts until something quits, but never
// longer than this: a forgotten `quit` must not hang a test.
constexpr double kLongestRunSeconds = 60;

std::string Describe(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

std::int64_t FramesFor(double seconds, double dt) {
  return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
}

int RunHeadless(const engine::CommandLine& options) {
  // A broken script is a usage error: found before anything runs.
  std::optional<engine::ScriptPlayer> player;
  if (!options.inputFile.empty()) player.emplace(engine::LoadInputScript(options.inputFile));
  std::vector<std::string> applied;  // trace lines of the script's events in this frame

  engine::ComponentRegistry registry;
  game::RegisterGameComponents(registry);
  engine::Runtime runtime(RuntimeOptionsFor(options), registry);
  PrepareRuntime(runtime, options, false);

  const std::string scene = StartScene(options, runtime.assets().Root());
  const std::int64_t frames = options.frames    ? *options.frames
                              : options.seconds ? FramesFor(*options.seconds, options.dt)
                                                : FramesFor(kLongestRunSeconds, options.dt);
  runtime.log().Write("headless: scene '" + scene + "', " + std::to_string(frames) + " frames of " +
                      Describe(options.dt) + " s, seed " + std::to_string(options.seed) + ", language " +
                      runtime.Language());
  runtime.LoadScene(scene);

  if (player) {
    // Written at the end of the frame that saw the events, so that the line
    // carries that frame's number and time.
    player->applied.Subscribe([&applied](const std::string& line) { applied.push_back(line); });
    runtime.frameEnded.Subscribe([&runtime, &applied] {
      for (const auto& line : applied) runtime.Trace(line);
      applied.clear();
    });
    player->adClose.Subscribe([&runtime, &applied] {
      engine::AdService* ads = runtime.services().ads;
      if (ads && ads->IsShowing()) {
        ads->CloseShownAd();
      } else {
        applied.push_back("input: ad-close with no ad on screen");
      }
    });
  }

  std::int64_t ran = 0;
  bool shot = false;
  while (ran < frames && !runtime.QuitRequested()) {
    if (player) player->BeforeFrame(runtime, options.dt);
    runtime.Step(options.dt);
    ++ran;
    if (!options.screenshotFile.empty() && options.screenshotFrame && ran == *options.screenshotFrame) {
      WriteFrameScreenshot(runtime, options.screenshotFile);
      shot = true;
      break;
    }
  }
  if (!options.screenshotFile.empty() && !shot) WriteFrameScreenshot(runtime, options.screenshotFile);
  runtime.log().Write("headless: stopped after " + std::to_string(ran) + " frames" +
                      (runtime.QuitRequested() ? " (quit)" : ""));

  int code = kExitOk;
  if (!options.dumpStateFile.empty() && !WriteOutput(options.dumpStateFile, game::DumpState(runtime).dump(2) + "\n")) {
    std::fprintf(stderr, "leapfin: --dump-state: cannot write '%s'\n", options.dumpStateFile.c_str());
    code = kExitError;
  }
  runtime.Shutdown();

  if (player && !player->Errors().empty()) {
    // They are in the log already; repeat them where a person looks first.
    if (options.logFile != "-") {
      for (const auto& e : player->Errors()) std::fprintf(stderr, "leapfin: %s\n", e.c_str());
    }
    code = kExitError;
  }
  return code;
}

}  // namespace app
