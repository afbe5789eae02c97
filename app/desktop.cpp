// The game in a window: real time, the mouse or a touch screen, sound.
#ifdef LEAPFIN_HAS_DESKTOP

#include "app/desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/draw_frame.h"
#include "app/frame_step.h"
#include "app/launch.h"
#include "app/recording.h"
#include "app/screenshot_frame.h"
#include "app/window_size.h"
#include "engine/ad_service.h"
#include "engine/audio.h"
#include "engine/data_error.h"
#include "engine/draw_list.h"
#include "engine/input_script.h"
#include "session/game_session.h"
#include "game/state_dump.h"
#include "platform/desktop_input.h"
#include "platform/frame_clock.h"
#include "render/scene_view.h"
#include "render/screen.h"
#include "render/screenshot.h"
#include "sound/audio_backend.h"

namespace app {
namespace {

// Frames are capped at this rate when the renderer does not wait for the
// screen's refresh (no vsync), so a window never spins a core for nothing.
constexpr double kShortestFrame = 1.0 / 120;
// While minimised the loop only waits for the window to come back.
constexpr int kMinimisedWaitMs = 100;

// The window's size in points: portrait, as on a phone, unless the command
// line asks for another size; never larger than the screen it opens on.
platform::WindowOptions WindowOptionsFor(const CommandLine& options) {
  platform::WindowOptions w;
  if (options.sizeGiven) {
    w.width = std::max(1, static_cast<int>(options.width));
    w.height = std::max(1, static_cast<int>(options.height));
  }
  w.fullscreen = options.fullscreen;
  return w;
}

std::string SoundDescription(sound::Audio& audio) {
  if (!audio.HasDevice()) return "off";
  const char* driver = audio.DriverName();
  return std::string("through ") + (driver ? driver : "?") + " at " + std::to_string(audio.SampleRate()) + " Hz";
}

// Scripts are written for the screen of a headless run (--width × --height);
// a window is usually smaller, so their touches are scaled onto it.
void FitScriptToScreen(engine::InputScript& script, glm::vec2 written, glm::ivec2 window) {
  const glm::vec2 scale = glm::vec2(window) / glm::max(written, glm::vec2(1));
  for (engine::ScriptEvent& e : script.events) e.position *= scale;
}

// For bench/window.sh: when LEAPFIN_LAUNCH_NS holds the launch time
// (CLOCK_REALTIME nanoseconds, as `date +%s%N` gives it), the time from it
// to the first frame shown goes to stderr.
void ReportFirstFrame() {
  const char* launch = std::getenv("LEAPFIN_LAUNCH_NS");
  if (!launch) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  std::fprintf(stderr, "first frame: %.1f ms after launch\n", static_cast<double>(ns - std::atoll(launch)) / 1e6);
}

void TakeScreenshot(engine::Runtime& runtime, render::Screen& window, const std::string& file, std::int64_t frame) {
  render::WritePng(file, window.ReadPixels());
  runtime.log().Write("screenshot: " + file + " (frame " + std::to_string(frame) + ")");
}

// Writes the session's recording where --record asks, or beside the log after
// a fault; says where on stderr after a fault. False when it could not.
bool KeepRecording(const CommandLine& options, engine::Runtime& runtime, const FrameStep& step, bool fault) {
  if (!step.Recording() || (options.recordFile.empty() && !fault)) return true;
  const std::string file =
      options.recordFile.empty() ? FaultRecordingFile(options.logFile, runtime.Options().dataDir) : options.recordFile;
  if (!WriteRecordingFile(file, step.Recording()->Text())) {
    std::fprintf(stderr, "leapfin: cannot write the session's recording to '%s'\n", file.c_str());
    return false;
  }
  runtime.log().Write("recording: " + file + " (" + std::to_string(step.Recording()->Frames()) + " frames)");
  if (fault) std::fprintf(stderr, "leapfin: the session's recording is in %s: send it with the log\n", file.c_str());
  return true;
}

// The end of a window's session: the state dump and the recording asked
// for, and when play ended in a fault, the recording beside the log, named on
// stderr so the player can send it. Returns the exit code.
int EndSession(const CommandLine& options, engine::Runtime& runtime, const FrameStep& step, int code) {
  if (!WriteStateDump(runtime, options)) code = kExitError;
  const bool fault = !step.Failure().empty() || !step.ScriptErrors().empty();
  if (!KeepRecording(options, runtime, step, fault)) code = kExitError;
  return code;
}

}  // namespace

int RunDesktop(const CommandLine& options) {
  // A broken script is a usage error: found before a window opens.
  std::optional<engine::InputScript> script;
  if (!options.inputFile.empty()) script = engine::LoadInputScript(options.inputFile);

  game::GameSession session(SessionOptionsFor(options, true));
  engine::Runtime& runtime = session.runtime();
  const std::string& scene = session.Scene();
  render::ShapeLibrary shapes = render::LoadGameShapes(runtime.assets().Root());

  render::Screen window(WindowOptionsFor(options));
  if (!window.Fullscreen()) window.FitToDisplay();
  render::SceneView view(window.Device(), std::move(shapes), runtime.log());
  sound::Audio audio;
  sound::MixerBackend backend(audio);
  engine::ScopedAudioBackend installed(runtime.audio(), backend);

  const bool vsync = window.Vsync();
  const glm::ivec2 drawable = window.DrawableSize();
  runtime.log().Write("desktop: scene '" + scene + "', renderer " + window.RendererName() + (vsync ? " (vsync)" : "") +
                      ", " + std::to_string(drawable.x) + " x " + std::to_string(drawable.y) + " pixels, language " +
                      runtime.Language());
  bool soundLogged = false;

  // The UI lays itself out when the scene is made: give it the real screen first.
  FollowWindowSize(window, runtime);
  // Every session is recorded, from the stored progress it starts with.
  engine::RecordingHeader header = HeaderFor(options, runtime, scene, engine::RecordingHeader::kTicksPerSecond);
  session.Load();
  if (script) FitScriptToScreen(*script, {options.width, options.height}, window.DrawableSize());
  FrameStep step(runtime, std::move(script));
  step.Record(std::move(header));
  FrameTicks ticks;

  platform::FrameClock clock;
  platform::TouchState touches;
  platform::AdTouchFilter adTouches;
  std::int64_t frames = 0;
  double seconds = 0;
  ScreenshotAtFrame screenshot(options);
  bool putAway = false;
  try {
  while (!runtime.QuitRequested()) {
    const platform::PlatformInput input = platform::PollInput(window, touches);
    if (input.quit) runtime.RequestQuit();
    if (input.toggleFullscreen) window.ToggleFullscreen();
    // Kept until a frame runs: a minimised window runs none for a while.
    if (platform::FeedInput(input, runtime, adTouches)) putAway = true;
    if (runtime.QuitRequested()) break;
    // Nothing plays while the window is out of sight.
    audio.SetSuspended(window.Minimised());
    if (window.Minimised()) {
      platform::WaitForEvents(kMinimisedWaitMs);
      clock.Restart();
      continue;
    }

    FollowWindowSize(window, runtime);
    // Whole ticks, which the recording carries exactly.
    const double dt = ticks.Next(clock.Next());
    DrawFrame(runtime, window, view, step.RunAndDraw(dt, putAway));
    putAway = false;
    backend.Follow(runtime.audio());
    if (!soundLogged && audio.Ready()) {
      runtime.log().Write("desktop: sound " + SoundDescription(audio));
      soundLogged = true;
    }
    ++frames;
    seconds += dt;

    if (screenshot.AfterFrame(frames, [&](const std::string& file) { TakeScreenshot(runtime, window, file, frames); }))
      runtime.RequestQuit();
    window.Present();
    if (frames == 1) ReportFirstFrame();
    if (!vsync) clock.WaitUntil(kShortestFrame);
    if ((options.frames && frames >= *options.frames) || (options.seconds && seconds >= *options.seconds))
      runtime.RequestQuit();
  }
  } catch (const engine::DataError& e) {
    // A fault met in play: said, then the recording of what led to it.
    std::fprintf(stderr, "leapfin: %s\n", e.what());
    KeepRecording(options, runtime, step, true);
    return kExitError;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "leapfin: unexpected error: %s\n", e.what());
    KeepRecording(options, runtime, step, true);
    return kExitError;
  }
  screenshot.AtEnd([&](const std::string& file) {
    engine::DrawList list;
    engine::CollectDrawList(runtime, list);
    DrawFrame(runtime, window, view, list);
    TakeScreenshot(runtime, window, file, frames);
  });
  // What the last frame cost the renderer (bench/window.sh has the bare
  // SDL2 program draw as many triangles).
  const render::CanvasStats& last = window.GetCanvas().Stats();
  runtime.log().Write("desktop: stopped after " + std::to_string(frames) + " frames; the last one was " +
                      std::to_string(last.triangles) + " triangles in " + std::to_string(last.drawCalls) +
                      " draw calls");
  const int code = EndSession(options, runtime, step, kExitOk);
  runtime.Shutdown();
  return FinalExitCode(step, options.logFile, code);
}

}  // namespace app

#endif
