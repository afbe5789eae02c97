// The browser's loop: no loop of our own. The browser calls Frame() on every
// animation frame (and not at all while the page is hidden). The game is made
// as soon as the saved data has come in from its storage, between animation
// frames: a fresh browser starts its GPU process meanwhile and sends the
// page's first animation frame only once that is up, so the game's data is
// read while it waits.
#ifdef __EMSCRIPTEN__

#include "app/browser.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/draw_frame.h"
#include "app/frame_step.h"
#include "app/launch.h"
#include "app/recording.h"
#include "app/turn_words.h"
#include "app/window_size.h"
#include "engine/ad_service.h"
#include "engine/audio.h"
#include "engine/data_error.h"
#include "engine/input_script.h"
#include "session/game_session.h"
#include "game/state_dump.h"
#include "platform/desktop_input.h"
#include "platform/frame_clock.h"
#include "platform/web_page.h"
#include "render/scene_view.h"
#include "render/screen.h"
#include "render/turn_screen.h"
#include "sound/audio.h"
#include "sound/audio_backend.h"
#include "ui/localization.h"

namespace app {
namespace {

// Everything a running page has. Made once the saved data is in; lives
// until the game quits.
class BrowserGame {
 public:
  explicit BrowserGame(const CommandLine& options)
      : session_(SessionOptionsFor(options, false)),
        shapes_(render::LoadGameShapes(runtime_.assets().Root())),
        window_(platform::WindowOptions{}),
        view_(window_.Device(), std::move(shapes_), runtime_.log()),
        backend_(audio_),
        installed_(runtime_.audio(), backend_) {
    std::optional<engine::InputScript> script;
    if (!options.inputFile.empty()) script = engine::LoadInputScript(options.inputFile);
    const std::string& scene = session_.Scene();
    runtime_.log().Write("browser: scene '" + scene + "', renderer " + window_.RendererName() + ", language " +
                         runtime_.Language());
    FollowWindowSize(window_, runtime_);
    platform::web::SetLanguage(game::IsRussian(runtime_.Language()) ? "ru" : "en");
    // Every session is recorded, from the stored progress it starts with.
    engine::RecordingHeader header = HeaderFor(options, runtime_, scene, engine::RecordingHeader::kTicksPerSecond);
    session_.Load();
    step_.emplace(runtime_, std::move(script));
    step_->Record(std::move(header), kBrowserRecordingBytes);
    recordingFile_ = NextSessionFile(runtime_.Options().dataDir + "/recordings", kBrowserRecordingsKept);
    platform::web::SetRecordingFile(recordingFile_);
    // A damaged save was moved aside while the store was read: keep it so.
    // The session's file is there from the start, so the next visit numbers
    // its own above it.
    KeepRecording();
    platform::web::SaveStorage();
    savedWrites_ = runtime_.prefs().Writes();
  }
  BrowserGame(const BrowserGame&) = delete;
  BrowserGame& operator=(const BrowserGame&) = delete;

  // One animation frame; false once the game has quit.
  bool Frame() {
    platform::PlatformInput input = platform::PollInput(window_, touches_);
    if (input.quit) runtime_.RequestQuit();
    FollowWindowSize(window_, runtime_);
    const bool turned = FollowTurn();
    if (turned) KeepFingersOff(input);
    const bool putAway = platform::FeedInput(input, runtime_, adTouches_);
    if (putAway) clock_.Restart();  // the time spent hidden is not play time
    if (!runtime_.QuitRequested()) {
      if (turned) {
        ShowTurnScreen();
      } else {
        // Whole ticks, which the recording carries exactly.
        const engine::DrawList& list = step_->RunAndDraw(ticks_.Next(clock_.Next()), putAway);
        DrawFrame(runtime_, window_, view_, list);
        FollowSky(list);
      }
      window_.Present();
      backend_.Follow(runtime_.audio());
      platform::web::FrameShown(runtime_.clock().FrameCount());
      OpenSoundAfterTheFirstFrame();
    }
    if (runtime_.QuitRequested()) runtime_.Shutdown();  // flushes the progress
    // The recording goes to the storage every few seconds, when the page is
    // put away (it may be closed next) and with the progress.
    const bool keep = putAway || runtime_.QuitRequested() || runtime_.clock().FrameCount() % kRecordingEveryFrames == 0;
    if (keep) KeepRecording();
    if (keep || runtime_.prefs().Writes() != savedWrites_) {
      savedWrites_ = runtime_.prefs().Writes();
      platform::web::SaveStorage();
    }
    return !runtime_.QuitRequested();
  }

  // Writes the session's recording to its file now (the storage copy follows
  // with the next SaveStorage).
  void KeepRecording() {
    if (step_ && step_->Recording() && !recordingFile_.empty())
      WriteRecordingFile(recordingFile_, step_->Recording()->Text());
  }

  // Ends the session between two frames, as a quit would: the state then,
  // and the recording and the progress kept (the browser test's end).
  const char* EndSession() {
    state_ = game::DumpState(runtime_).dump();
    runtime_.RequestQuit();
    runtime_.Shutdown();
    KeepRecording();
    platform::web::SaveStorage();
    return state_.c_str();
  }

  // The game's state as JSON, for the page's script.
  const char* State() {
    state_ = game::DumpState(runtime_).dump();
    return state_.c_str();
  }

 private:
  // A phone turned on its side gets the whole screen from the page; the
  // game pauses (as for a hidden page) and stands still behind the turn
  // screen until it is upright again. True while it is turned.
  bool FollowTurn() {
    const bool turned = render::IsTurned(glm::vec2(window_.DrawableSize()));
    if (turned == turned_) return turned;
    turned_ = turned;
    platform::web::SetTurned(turned);
    if (turned) {
      turnedList_ = &step_->RunAndDraw(0, true);  // the pause, and the sky to show
    } else {
      clock_.Restart();  // the time spent turned is not play time
    }
    return turned;
  }
  // Fingers on the turn screen do nothing; one down before the turn is let go.
  static void KeepFingersOff(platform::PlatformInput& input) {
    auto& fingers = input.fingers;
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                 [](const platform::FingerEvent& f) {
                                   return f.kind == platform::FingerEvent::Down || f.kind == platform::FingerEvent::Move;
                                 }),
                  fingers.end());
    for (platform::FingerEvent& f : fingers) f.kind = platform::FingerEvent::Cancel;
  }
  void ShowTurnScreen() {
    render::Canvas& canvas = window_.BeginFrame(render::SceneView::Background(*turnedList_));
    view_.DrawTurnScreen(canvas, *turnedList_, turnWords_);
  }

  // The sound opens once the first frame is on screen (sound/audio.h).
  void OpenSoundAfterTheFirstFrame() {
    if (audio_.Ready()) return;
    audio_.OpenNow();
    runtime_.log().Write(std::string("browser: sound ") + (audio_.HasDevice() ? "on" : "off"));
  }

  // The page's bands continue the sky of the level on screen.
  void FollowSky(const engine::DrawList& list) {
    const engine::Color top = list.hasSky ? list.skyTop : list.background;
    const engine::Color bottom = list.hasSky ? list.skyBottom : list.background;
    const std::string bands = CssColour(top) + " " + CssColour(bottom);
    if (bands == bands_) return;
    bands_ = bands;
    platform::web::SetBands(CssColour(top), CssColour(bottom));
  }
  static std::string CssColour(const engine::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
  }

  game::GameSession session_;
  engine::Runtime& runtime_ = session_.runtime();
  // Read before the window is opened (which waits for the browser's GPU
  // process); handed to the view.
  render::ShapeLibrary shapes_;
  render::Screen window_;
  render::SceneView view_;
  sound::Audio audio_;
  sound::MixerBackend backend_;
  engine::ScopedAudioBackend installed_;
  std::optional<FrameStep> step_;
  platform::TouchState touches_;
  platform::AdTouchFilter adTouches_;
  platform::FrameClock clock_;
  FrameTicks ticks_;
  std::string recordingFile_;
  const render::TurnWords turnWords_ = TurnWordsFor(runtime_);
  bool turned_ = false;
  const engine::DrawList* turnedList_ = nullptr;  // the list of the frame that paused for the turn
  std::string bands_;
  std::uint64_t savedWrites_ = 0;
  std::string state_;
};

// What the browser's frame callback holds on to.
struct Page {
  CommandLine options;
  std::unique_ptr<BrowserGame> game;
};

void Fail(Page& page, const std::string& message) {
  std::fprintf(stderr, "leapfin: %s\n", message.c_str());
  // What led to the fault, for the error screen to offer.
  if (page.game) {
    page.game->KeepRecording();
    platform::web::SaveStorage();
  }
  platform::web::ShowError(message);
  page.game.reset();
  emscripten_cancel_main_loop();
}

// Runs `step`; a data error or any other fault ends the game on the error
// screen instead. False if it did.
template <class Step>
bool Guarded(Page& page, Step step) {
  try {
    step();
    return true;
  } catch (const engine::DataError& e) {
    Fail(page, e.what());
  } catch (const std::exception& e) {
    Fail(page, std::string("unexpected error: ") + e.what());
  }
  return false;
}

void OnAnimationFrame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (!page.game) return;  // not made, or it failed
  Guarded(page, [&] {
    if (!page.game->Frame()) {
      page.game.reset();
      platform::web::PublishGame(nullptr);
      emscripten_cancel_main_loop();
    }
  });
}

// Polled every millisecond until the saved data is in; then makes the game
// and hands the animation frames to it.
void StartWhenStored(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (!platform::web::StorageReady()) {
    emscripten_async_call(StartWhenStored, arg, 1);
    return;
  }
  const bool made = Guarded(page, [&] {
    page.game = std::make_unique<BrowserGame>(page.options);
    platform::web::PublishGame(page.game.get());
  });
  if (!made) return;
  // 0 frames a second: on the browser's animation frames.
  emscripten_set_main_loop_arg(OnAnimationFrame, arg, 0, 0);
}

}  // namespace

int BrowserMain(const std::vector<std::string>& args) {
  const auto parsed = ParseCommandLine(args);
  if (!parsed.Ok()) {
    platform::web::ShowError(parsed.error);
    return ReportUsageError(parsed.error);
  }
  // Owned by the browser's frame callback for the life of the page.
  auto* page = new Page{parsed.options, nullptr};
  if (page->options.assetDir.empty()) page->options.assetDir = kBrowserAssetDir;
  if (page->options.dataDir.empty()) page->options.dataDir = kBrowserDataDir;
  platform::web::OpenStorage(page->options.dataDir);
  // main returns now; the game starts once its saved data is in.
  emscripten_async_call(StartWhenStored, page, 1);
  return kExitOk;
}

}  // namespace app

// The page's script reads the game's state with
// Module.ccall('leapfin_state', 'string', ['number'], [Module.leapfin.game]).
extern "C" EMSCRIPTEN_KEEPALIVE const char* leapfin_state(void* game) {
  return game ? static_cast<app::BrowserGame*>(game)->State() : "null";
}

// The page's error screen has the recording written before it offers it.
extern "C" EMSCRIPTEN_KEEPALIVE void leapfin_keep_recording(void* game) {
  if (game) static_cast<app::BrowserGame*>(game)->KeepRecording();
}

// Ends the session now and returns its state (the browser test compares it
// with a headless replay of the recording).
extern "C" EMSCRIPTEN_KEEPALIVE const char* leapfin_end_session(void* game) {
  return game ? static_cast<app::BrowserGame*>(game)->EndSession() : "null";
}

#endif
