/*
 * Runs a session frame by frame without a window. The options are settled first, a replay
 * overwriting them from the recording's header; then the session is built, the header of a new
 * recording is taken, the scene is loaded, and the loop steps until the frame count, a quit or a
 * screenshot ends it. The last screenshot, the state dump and the recording are written while the
 * runtime is still up, and shutdown follows.
 */
#include "app/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_step.h"
#include "app/launch.h"
#include "app/recording.h"
#include "app/replay.h"
#include "app/screenshot_frame.h"
#include "engine/input_script.h"
#include "session/game_session.h"

namespace app {

namespace {

std::string Describe(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

// Rounds up so that the frames cover the whole span. The 1e-6 taken off first keeps a quotient
// that lands a hair above a whole number from adding a frame: 1 s at 0.25 s gives 4 frames, 1 s at
// 0.3 s gives 3.33 and so 4.
std::int64_t FramesFor(double seconds, double dt) {
  return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
}

int RunHeadless(const CommandLine& given) {
  CommandLine options = given;
  // A broken script or recording is a usage error: found before anything runs.
  std::optional<engine::InputScript> script;
  // Declared ahead of the session, so destroyed after it: a temporary data folder must outlive
  // whatever still uses it.
  std::unique_ptr<ReplayFolder> replayFolder;
  std::optional<engine::RecordingHeader> replay;
  if (!options.replayFile.empty()) {
    script = engine::LoadInputScript(options.replayFile);
    if (!script->recording)
      throw UsageError("--replay: '" + options.replayFile + "' is an input script, not a recording (play it with --input)");
    // A copy, because the script is moved into the FrameStep while the header is still needed for
    // the durations.
    replay = script->recording;
    replayFolder = std::make_unique<ReplayFolder>(options.dataDir);
    PrepareReplay(*replay, *replayFolder, options);
  } else if (!options.inputFile.empty()) {
    script = engine::LoadInputScript(options.inputFile);
  }
  const std::int32_t ticksPerSecond = replay ? replay->ticksPerSecond : TicksPerSecondFor(options.dt);
  if (!options.recordFile.empty() && ticksPerSecond == 0)
    throw UsageError("--record: a frame of --dt " + Describe(options.dt) +
                     " s is no whole number of 1/960 s, nor 1/N s: a recording cannot carry it");

  game::GameSession session(SessionOptionsFor(options, false));
  engine::Runtime& runtime = session.runtime();
  const std::string& scene = session.Scene();
  std::int64_t frames = options.frames    ? *options.frames
                        : options.seconds ? FramesFor(*options.seconds, options.dt)
                                          : FramesFor(kLongestRunSeconds, options.dt);
  // --frames can cut a replay short but not stretch it, as ReplayDurations has no frames past the
  // recording's; --seconds has no effect here.
  if (replay) frames = options.frames ? std::min(*options.frames, replay->FrameCount()) : replay->FrameCount();
  runtime.log().Write("headless: scene '" + scene + "', " + std::to_string(frames) + " frames of " +
                      (replay ? std::string("the recording's durations") : Describe(options.dt) + " s") + ", seed " +
                      std::to_string(options.seed) + ", language " + runtime.Language());
  std::optional<engine::RecordingHeader> header;
  // Taken before Load, so that it holds the progress the run starts from, not what loading may
  // change.
  if (!options.recordFile.empty()) header = HeaderFor(options, runtime, scene, ticksPerSecond);
  session.Load();
  FrameStep step(runtime, std::move(script));
  if (header) step.Record(std::move(*header));
  std::optional<ReplayDurations> durations;
  if (replay) durations.emplace(*replay);

  ScreenshotAtFrame screenshot(options);
  const auto take = [&runtime](const std::string& file) { WriteFrameScreenshot(runtime, file); };
  std::int64_t ran = 0;
  while (ran < frames && !runtime.QuitRequested()) {
    step.Run(durations ? durations->Next() : options.dt);
    ++ran;
    if (screenshot.AfterFrame(ran, take)) break;
  }
  screenshot.AtEnd(take);
  runtime.log().Write("headless: stopped after " + std::to_string(ran) + " frames" +
                      (runtime.QuitRequested() ? " (quit)" : ""));

  // A failed dump does not keep the recording from being written; either failure makes the exit
  // code kExitError.
  int code = WriteStateDump(runtime, options) ? kExitOk : kExitError;
  if (!options.recordFile.empty() && !WriteRecordingFile(options.recordFile, step.Recording()->Text())) {
    std::fprintf(stderr, "leapfin: --record: cannot write '%s'\n", options.recordFile.c_str());
    code = kExitError;
  }
  runtime.Shutdown();
  return FinalExitCode(step, options.logFile, code);
}

}  // namespace app
