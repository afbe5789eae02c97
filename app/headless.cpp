#include "app/headless.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_step.h"
#include "app/launch.h"
#include "app/screenshot_frame.h"
#include "engine/input_script.h"
#include "game/registry.h"

namespace app {

namespace {

std::string Describe(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

std::int64_t FramesFor(double seconds, double dt) {
  return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
}

int RunHeadless(const CommandLine& options) {
  // A broken script is a usage error: found before anything runs.
  std::optional<engine::InputScript> script;
  if (!options.inputFile.empty()) script = engine::LoadInputScript(options.inputFile);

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
  FrameStep step(runtime, std::move(script));

  std::int64_t ran = 0;
  bool shot = false;
  while (ran < frames && !runtime.QuitRequested()) {
    step.Run(options.dt);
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

  const int code = WriteStateDump(runtime, options) ? kExitOk : kExitError;
  runtime.Shutdown();
  return FinalExitCode(step, options.logFile, code);
}

}  // namespace app
