/*
 * Turns a running session into a text that replays it. Recorder collects touches as they arrive;
 * BeforeStep, called ahead of each frame, joins them with screen, ad, key and put-away events
 * under that frame's number and adds the frame's length in ticks to the header. Text formats
 * header and events together. The other functions supply frame lengths that are exact in ticks,
 * the header of the starting state, and the files the recordings are kept in.
 */
#include "app/recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ad_service.h"
#include "engine/file_read.h"
#include "engine/runtime.h"

#ifndef LEAPFIN_VERSION
#define LEAPFIN_VERSION "unknown"
#endif

namespace app {

namespace {

using Kind = engine::ScriptEvent::Kind;

// These names are read back by PrepareReplay, which takes anything but "off" and "never-ready" as
// ready: a changed name must change there too.
const char* AdModeName(engine::LocalAdOptions::Mode mode) {
  switch (mode) {
    case engine::LocalAdOptions::Mode::Off: return "off";
    case engine::LocalAdOptions::Mode::Ready: return "ready";
    case engine::LocalAdOptions::Mode::NeverReady: return "never-ready";
  }
  return "ready";
}

// PrepareReplay reads these back too, and takes anything but "skipped" and "failed" as finished.
const char* AdResultName(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished: return "finished";
    case engine::ShowResult::Skipped: return "skipped";
    case engine::ShowResult::Failed: return "failed";
  }
  return "finished";
}

// The remote settings the run will read, on one line; "" when there are none
// it can read.
std::string RemoteSettings(const CommandLine& options, const engine::Runtime& runtime) {
  // A file named in the options wins over the one in the data folder.
  std::string file = options.remoteConfigFile;
  if (file.empty() && !runtime.Options().dataDir.empty()) file = runtime.Options().dataDir + "/remote_config.json";
  std::string text;
  if (file.empty() || !std::filesystem::exists(file) || !engine::ReadDataFile(file, text).empty()) return "";
  // With exceptions off, broken JSON gives a discarded value, which is no object and so ends as
  // "", like a list or a number.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  return parsed.is_object() ? parsed.dump() : "";
}

}  // namespace

const char* GameVersion() { return LEAPFIN_VERSION; }

// Example: real frames of 16.6 ticks start at 17 and gain 0.4 tick each. The twentieth would put
// the game 8 ticks (8.3 ms) ahead, past the 8 ms allowed, so it is cut to 16, and 16 then stays
// until the game is 8 ms behind.
double FrameTicks::Next(double seconds) {
  constexpr double rate = engine::RecordingHeader::kTicksPerSecond;
  const double ideal = seconds * rate;
  // 0 before the first frame. The kept length may differ from the ideal by a quarter, or by 2
  // ticks if that is more: at an ideal of 16, lengths 12 to 20 are kept and 21 is not.
  std::int32_t k = last_;
  // A new frame rate, or a stall: start again from the real duration.
  if (k == 0 || std::abs(k - ideal) > std::max(2.0, ideal / 4))
    k = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(ideal)));
  // Only as much as keeps the game within kMostDrift of real time; the
  // length then stays until the drift reaches the other side.
  const double after = drift_ + (k - ideal) / rate;
  if (after > kMostDrift) {
    // At least one tick, since BeforeStep refuses a frame of none; what could not be made up stays
    // in drift_ for later frames.
    k = std::max<std::int32_t>(1, k - static_cast<std::int32_t>(std::ceil((after - kMostDrift) * rate)));
  } else if (after < -kMostDrift) {
    k = std::min<std::int32_t>(static_cast<std::int32_t>(rate),
                               k + static_cast<std::int32_t>(std::ceil((-kMostDrift - after) * rate)));
  }
  drift_ += (k - ideal) / rate;
  last_ = k;
  return k / rate;
}

// Compares doubles exactly on purpose, because a replay gets its durations by the same division
// and must reach the same bits. 1/60 is 16/960 and gives 960; 1/144 is no whole number of 960ths
// but gives 144; 0.015 fits neither and gives 0.
std::int32_t TicksPerSecondFor(double dt) {
  const std::int32_t rate = engine::RecordingHeader::kTicksPerSecond;
  if (std::llround(dt * rate) / static_cast<double>(rate) == dt) return rate;
  const long long perSecond = std::llround(1 / dt);
  if (perSecond >= 1 && perSecond <= 1000000 && 1 / static_cast<double>(perSecond) == dt)
    return static_cast<std::int32_t>(perSecond);
  return 0;
}

engine::RecordingHeader HeaderFor(const CommandLine& options, engine::Runtime& runtime, const std::string& scene,
                                  std::int32_t ticksPerSecond) {
  engine::RecordingHeader h;
  h.version = GameVersion();
  h.scene = scene;
  // Seed, size and language come from the runtime, where the defaults are filled in;
  // options.language may still be empty.
  h.seed = runtime.Options().seed;
  h.width = runtime.input().ScreenWidth();
  h.height = runtime.input().ScreenHeight();
  h.language = runtime.Language();
  // Options not given are written out as the engine's defaults, so the recording names the values
  // in use.
  h.ads = AdModeName(options.ads.value_or(engine::LocalAdOptions{}.mode));
  h.adResult = AdResultName(options.adResult.value_or(engine::LocalAdOptions{}.result));
  h.prefs = runtime.prefs().Values();
  h.remoteConfig = RemoteSettings(options, runtime);
  h.ticksPerSecond = ticksPerSecond;
  return h;
}

// The size count starts with the formatted header, and screen_ with the present size, so that only
// a later change is recorded. The runtime must outlive the recorder, whose handlers stay
// subscribed until the destructor.
Recorder::Recorder(engine::Runtime& runtime, engine::RecordingHeader header, std::size_t mostBytes)
    : runtime_(runtime), header_(std::move(header)), mostBytes_(mostBytes) {
  screen_ = {runtime_.input().ScreenWidth(), runtime_.input().ScreenHeight()};
  bytes_ = engine::FormatRecording(header_, {}).size();
  received_ = runtime_.touches().received.Subscribe(
      [this](engine::TouchTracker::Action action, std::int64_t finger, engine::Vec2 at) { Received(action, finger, at); });
  // Looked at again as each frame ends, so an ad that closes during a frame is not taken for one
  // closed between frames.
  frameEnded_ = runtime_.frameEnded.Subscribe([this] {
    const engine::AdService* ads = runtime_.services().ads;
    adShowing_ = ads && ads->IsShowing();
  });
}

// Both handlers hold `this`, so they must be gone before the object is.
Recorder::~Recorder() {
  runtime_.touches().received.Unsubscribe(received_);
  runtime_.frameEnded.Unsubscribe(frameEnded_);
}

void Recorder::Received(engine::TouchTracker::Action action, std::int64_t finger, engine::Vec2 at) {
  engine::ScriptEvent e;
  e.finger = finger;
  e.position = at;
  switch (action) {
    case engine::TouchTracker::Action::Down: e.kind = Kind::Down; break;
    case engine::TouchTracker::Action::Move: e.kind = Kind::Move; break;
    case engine::TouchTracker::Action::Up: e.kind = Kind::Up; break;
    case engine::TouchTracker::Action::Cancel:
      e.kind = Kind::Cancel;
      e.position = {0, 0};
      break;
  }
  if (e.kind == Kind::Move) {
    // The tracker keeps only the last of a finger's moves in a row: so does
    // the recording (a mouse reports hundreds a second).
    for (auto it = frame_.rbegin(); it != frame_.rend(); ++it) {
      // Other fingers' events are passed over, so the moves of two fingers at once still collapse.
      // A Down, Up or Cancel of this finger ends the search: Move, Move, Up, Move keeps the second
      // Move, the Up and the last Move.
      if (it->finger != finger) continue;
      if (it->kind == Kind::Move) {
        it->position = at;
        return;
      }
      break;
    }
  }
  frame_.push_back(e);
}

// Call once for each frame, just before it runs: the clock has not counted it yet, hence the + 1,
// and its keys are still pending. A frame is recorded whole or not at all.
void Recorder::BeforeStep(double dt, bool putAway) {
  const std::int64_t frame = runtime_.clock().FrameCount() + 1;
  std::vector<engine::ScriptEvent> seen;
  const auto add = [&](Kind kind) -> engine::ScriptEvent& {
    seen.emplace_back();
    seen.back().kind = kind;
    return seen.back();
  };
  const engine::Vec2 screen(runtime_.input().ScreenWidth(), runtime_.input().ScreenHeight());
  if (screen != screen_) {
    add(Kind::Screen).position = screen;
    screen_ = screen;
  }
  // Nothing but the player closes an ad between frames.
  const engine::AdService* ads = runtime_.services().ads;
  if (adShowing_ && !(ads && ads->IsShowing())) add(Kind::AdClose);
  adShowing_ = ads && ads->IsShowing();
  for (engine::ScriptEvent& e : frame_) seen.push_back(std::move(e));
  frame_.clear();
  for (const std::string& key : runtime_.PendingKeys()) add(Kind::Key).text = key;
  if (putAway) add(Kind::Away);
  // Tested only after frame_ is emptied, or the touches would pile up for the rest of a session
  // whose recording has stopped.
  if (stopped_) return;

  const std::int32_t rate = header_.ticksPerSecond;
  const auto ticks = static_cast<std::int32_t>(std::llround(dt * rate));
  if (ticks < 1 || ticks > rate || ticks / static_cast<double>(rate) != dt) {
    // Only a front end's mistake: the frames it runs are made whole ticks.
    runtime_.log().Error("recording: a frame of " + std::to_string(dt) + " s is no whole number of ticks; it stops here");
    stopped_ = true;
    return;
  }
  // A new run of equal frames is reckoned at 8 bytes, a frame as long as the last one at none;
  // each event costs its text and a line end.
  std::size_t more = header_.frames.empty() || header_.frames.back().ticks != ticks ? 8 : 0;
  for (engine::ScriptEvent& e : seen) {
    e.frame = frame;
    more += engine::FormatRecordedEvent(e).size() + 1;
  }
  // Tested before anything is added, so the recording ends cleanly with the frame before this one.
  if (mostBytes_ && bytes_ + more > mostBytes_) {
    runtime_.log().Write("recording: it has reached its " + std::to_string(mostBytes_) + " bytes and stops at frame " +
                         std::to_string(frame - 1));
    stopped_ = true;
    return;
  }
  bytes_ += more;
  header_.AddFrame(ticks);
  for (engine::ScriptEvent& e : seen) events_.push_back(std::move(e));
}

std::string Recorder::Text() const {
  std::string text = engine::FormatRecording(header_, events_);
  if (stopped_) text.insert(0, "# The recording stopped before the session ended (see the log).\n");
  return text;
}

std::string FaultRecordingFile(const std::string& logFile, const std::string& dataDir) {
  // "-" is no file name to put a recording beside, so it counts as no log file.
  if (!logFile.empty() && logFile != "-") return logFile + ".recording.txt";
  return (std::filesystem::path(dataDir) / "fault-recording.txt").string();
}

std::string NextSessionFile(const std::string& folder, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "";
  std::vector<long long> numbers;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    long long n = 0;
    char tail[8] = {};
    // Rebuilding the name lets only names made here count: session-007.txt parses as 7 but differs
    // from session-7.txt, so it is neither counted nor removed.
    if (std::sscanf(name.c_str(), "session-%lld.%7s", &n, tail) == 2 && std::string(tail) == "txt" &&
        name == "session-" + std::to_string(n) + ".txt")
      numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  const long long next = numbers.empty() ? 1 : numbers.back() + 1;
  // Leaves keep - 1 files, making room for the new one: with `keep` 5, seven files lose the oldest
  // three, and four lose none. `keep` must be at least 1.
  const std::size_t old = numbers.size() >= static_cast<std::size_t>(keep) ? numbers.size() - (keep - 1) : 0;
  for (std::size_t i = 0; i < old; ++i) fs::remove(fs::path(folder) / ("session-" + std::to_string(numbers[i]) + ".txt"), ec);
  // Only names the file; until the caller writes it, another call gives the same number.
  return (fs::path(folder) / ("session-" + std::to_string(next) + ".txt")).string();
}

// The temporary file lies beside the target, so the rename stays within one folder, and a failed
// write leaves the earlier `file` as it was. The inner block closes the stream before the rename.
bool WriteRecordingFile(const std::string& file, const std::string& text) {
  const std::string temporary = file + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace app
