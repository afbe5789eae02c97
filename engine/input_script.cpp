/*
 * Reads an input script or a recording from text and plays it into the runtime frame by frame.
 * ParseInputScript cuts the text into lines, ReadEvents turns each event line into events, and the
 * first error throws a ScriptError. ScriptPlayer then walks the sorted events with one index:
 * BeforeFrame applies those that are due, through Apply. It has to run before the frame's touches
 * are taken, or its input shows up a frame late. A press that finds no target during play is
 * logged and kept in errors_, and play goes on.
 */
#include "engine/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/file_read.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace engine {

namespace {

// A cursor over one line. `rest` and the fields cut from it are views into the script's text and
// `file` is a reference, so both must outlive the Line.
struct Line {
  std::string_view rest;  // what is left to read
  const std::string& file;
  int number;

  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError(file + ":" + std::to_string(number) + ": " + message);
  }

  // The carriage return counts as space, so text with Windows line ends reads the same.
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

  void SkipSpace() {
    while (!rest.empty() && Space(rest.front())) rest.remove_prefix(1);
  }
  // The next field, or "" at the end of the line.
  std::string_view Field() {
    SkipSpace();
    std::size_t n = 0;
    while (n < rest.size() && !Space(rest[n])) ++n;
    const std::string_view field = rest.substr(0, n);
    rest.remove_prefix(n);
    return field;
  }
  // The rest of the line, without the spaces around it.
  std::string_view Remainder() {
    SkipSpace();
    std::string_view r = rest;
    while (!r.empty() && Space(r.back())) r.remove_suffix(1);
    rest = {};
    return r;
  }
  bool AtEnd() {
    SkipSpace();
    return rest.empty();
  }
};

// The field is copied because strtod needs a terminating null, which a view may lack. Trailing
// characters ('1.5x'), values out of range and 'inf' or 'nan' are refused.
bool ReadNumber(std::string_view field, double& out) {
  if (field.empty()) return false;
  const std::string text(field);
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// The names the window gives keys (lower case), as scripts write them.
bool IsKeyName(const std::string& name) {
  static const char* const kNamed[] = {"escape", "space", "return", "tab", "backspace", "left", "right", "up", "down"};
  for (const char* k : kNamed) {
    if (name == k) return true;
  }
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    const int n = std::atoi(name.c_str() + 1);
    // Writing the number back refuses other spellings: 'f01' gives 1, and "1" is not "01".
    return n >= 1 && n <= 12 && std::to_string(n) == name.substr(1);
  }
  return false;
}

double Number(Line& line, const char* what) {
  const std::string_view field = line.Field();
  if (field.empty()) line.Fail(std::string("missing ") + what);
  double v = 0;
  if (!ReadNumber(field, v)) line.Fail(std::string(what) + " must be a number, not '" + std::string(field) + "'");
  return v;
}

// "@N": a frame from 1.
bool ReadFrame(std::string_view field, std::int64_t& out) {
  if (field.size() < 2 || field[0] != '@') return false;
  const std::string digits(field.substr(1));
  // strtoll would accept a sign or leading spaces, so '@+5' is refused here.
  if (digits[0] < '0' || digits[0] > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(digits.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0' || n < 1) return false;
  out = n;
  return true;
}

std::int64_t Finger(Line& line, bool inRecording) {
  const std::string finger(line.Field());
  errno = 0;
  char* end = nullptr;
  const long long id = std::strtoll(finger.c_str(), &end, 10);
  // A recording keeps the ids fingers had; a hand-written script keeps below
  // the ids of its own taps.
  const long long most = inRecording ? std::numeric_limits<long long>::max() : ScriptPlayer::kFirstPressFinger - 1;
  if (finger.empty() || errno != 0 || !end || *end != '\0' || id < 0 || id > most)
    line.Fail("the finger must be a whole number from 0 to " + std::to_string(most) + ", not '" + finger + "'");
  return id;
}

// One line's events: one, or a path of moves for a `moves` line.
std::vector<ScriptEvent> ReadEvents(Line& line, std::string_view stamp, bool inRecording) {
  ScriptEvent e;
  e.line = line.number;
  // The stamp picks the clock: '@12' sets e.frame and '1.5' sets e.time. Later checks tell the two
  // apart by e.frame being above 0.
  if (!stamp.empty() && stamp[0] == '@') {
    if (!ReadFrame(stamp, e.frame))
      line.Fail("a frame is '@' and a whole number from 1, not '" + std::string(stamp) + "'");
  } else {
    if (!ReadNumber(stamp, e.time)) line.Fail("a line starts with a time in seconds, not '" + std::string(stamp) + "'");
    if (e.time < 0) line.Fail("the time may not be negative");
  }
  const std::string verb(line.Field());
  if (verb.empty()) line.Fail("missing the kind of event after the time");
  if (verb == "moves") {
    // A finger's path: one position a frame, from the line's frame on.
    if (e.frame == 0) line.Fail("'moves' goes with a frame ('@12'), not a time");
    e.kind = ScriptEvent::Kind::Move;
    if (line.AtEnd()) line.Fail("missing the finger after 'moves'");
    e.finger = Finger(line, inRecording);
    std::vector<ScriptEvent> path;
    while (!line.AtEnd()) {
      e.position.x = static_cast<float>(Number(line, "x"));
      e.position.y = static_cast<float>(Number(line, "y"));
      // The event is stored with the current frame, then e moves on: '@12 moves 0 10 20 11 21'
      // gives finger 0 a move to (10, 20) in frame 12 and to (11, 21) in frame 13.
      path.push_back(e);
      ++e.frame;
    }
    if (path.empty()) line.Fail("'moves' needs a position (x y) for each frame");
    return path;
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    e.kind = verb == "down" ? ScriptEvent::Kind::Down : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
    e.position.x = static_cast<float>(Number(line, "x"));
    e.position.y = static_cast<float>(Number(line, "y"));
    if (!line.AtEnd()) e.finger = Finger(line, inRecording);
  } else if (verb == "cancel") {
    e.kind = ScriptEvent::Kind::Cancel;
    if (!line.AtEnd()) e.finger = Finger(line, inRecording);
  } else if (verb == "away") {
    e.kind = ScriptEvent::Kind::Away;
  } else if (verb == "screen") {
    e.kind = ScriptEvent::Kind::Screen;
    e.position.x = static_cast<float>(Number(line, "the width"));
    e.position.y = static_cast<float>(Number(line, "the height"));
    if (!(e.position.x >= 1 && e.position.y >= 1 && e.position.x <= 16384 && e.position.y <= 16384))
      line.Fail("a screen is 1 to 16384 pixels each way");
  } else if (verb == "key") {
    e.kind = ScriptEvent::Kind::Key;
    e.text = std::string(line.Field());
    if (e.text.empty()) line.Fail("missing the key name after 'key'");
    // A recording keeps every key the window saw, by its name written with
    // %XX for spaces and the like ("left%20shift").
    if (inRecording && !DecodeKeyName(e.text, e.text)) line.Fail("a damaged key name '" + e.text + "'");
    if (!inRecording && !IsKeyName(e.text)) line.Fail("unknown key '" + e.text + "' (a letter, a digit, escape, space, return, tab, backspace, left, right, up, down or f1 to f12)");
  } else if (verb == "press") {
    e.kind = ScriptEvent::Kind::Press;
    // The whole rest of the line is the path, so names with spaces need no quoting.
    e.text = std::string(line.Remainder());
    if (e.text.empty()) line.Fail("missing the path of a UI element after 'press'");
  } else if (verb == "ad-close") {
    e.kind = ScriptEvent::Kind::AdClose;
  } else if (verb == "quit") {
    e.kind = ScriptEvent::Kind::Quit;
  } else {
    line.Fail("unknown event '" + verb + "' (down, move, moves, up, cancel, key, press, ad-close, away, screen or quit)");
  }
  // Extra fields are refused: in '1 down 5 6 0 7' the finger is 0 and the 7 is left over.
  if (!line.AtEnd()) line.Fail("unexpected '" + std::string(line.Remainder()) + "' after '" + verb + "'");
  return {e};
}

std::string Format(const char* format, double a, double b) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

}  // namespace

// Parses the whole text before anything is played and throws at the first error, so a caller never
// gets half a script. Events are checked line by line; what only the full recording can show is
// checked after the loop.
InputScript ParseInputScript(std::string_view text, const std::string& file) {
  InputScript script;
  script.file = file;
  std::vector<std::string> seen;  // the recording's header lines
  int number = 0;
  int lastLine = 0;
  std::int64_t lastFrame = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view content = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // '#' starts a comment anywhere in a line, so it cannot stand in the path of a 'press'.
    if (const std::size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    Line line{content, file, number};
    if (line.AtEnd()) continue;
    lastLine = number;
    const std::string_view first = line.Field();
    // Recording mode can start only before the first event. From then on a line is either a known
    // keyword or an event stamped with a frame.
    if (!script.recording && script.events.empty() && first == "leapfin-recording") script.recording.emplace();
    RecordingHeader* header = script.recording ? &*script.recording : nullptr;
    if (header && header->endFrames >= 0) line.Fail("nothing may follow the recording's 'end' line");
    if (header && IsRecordingKeyword(first)) {
      if (!script.events.empty() && first != "end")
        line.Fail("'" + std::string(first) + "' belongs in the header, before the first event");
      const std::string error = ReadRecordingLine(first, line.Remainder(), *header, seen);
      if (!error.empty()) line.Fail(error);
      continue;
    }
    if (header && (first.empty() || first[0] != '@'))
      line.Fail("a recording's events start with their frame ('@12'), not '" + std::string(first) + "'");
    std::vector<ScriptEvent> read = ReadEvents(line, first, header != nullptr);
    const ScriptEvent& e = read.front();
    if (!script.events.empty() && (e.frame > 0) != (script.events.back().frame > 0))
      line.Fail("a script stamps all its events with times or all with frames ('@12'), not both");
    // lastFrame is the first frame of the previous event line, not where its path ended: after a
    // 'moves' covering frames 12 to 14, a line for frame 13 is still allowed.
    if (e.frame < lastFrame)
      line.Fail("frame " + std::to_string(e.frame) + " comes before frame " + std::to_string(lastFrame) +
                " on an earlier line");
    if (!script.events.empty() && e.time < script.events.back().time)
      line.Fail(Format("the time %g comes before %g on an earlier line", e.time, script.events.back().time));
    // back() is tested because a path can start inside the recording and run past its end: three
    // positions from frame 99 reach 101, too far when FrameCount() is 100.
    if (header && read.back().frame > header->FrameCount())
      line.Fail("frame " + std::to_string(read.back().frame) + " is past the " + std::to_string(header->FrameCount()) +
                " frames of the 'frames' lines");
    lastFrame = e.frame;
    // Added in line order, which the stable sort below keeps within a frame. A path over frames 12
    // to 14 followed by a down at 13 ends up as move 12, move 13, down 13, move 14. Events stamped
    // with times all have frame 0, so their order stays as it is.
    for (ScriptEvent& one : read) script.events.push_back(std::move(one));
  }
  // A path's later moves join the events of their frames, ahead of the
  // lines that follow.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  if (script.recording) {
    const RecordingHeader& header = *script.recording;
    const std::string where = file + ":" + std::to_string(lastLine) + ": ";
    if (header.endFrames < 0)
      throw ScriptError(where + "the recording stops here without its 'end' line: it was cut short");
    if (const std::string missing = MissingRecordingLine(seen); !missing.empty())
      throw ScriptError(where + "the recording has no '" + missing + "' line in its header");
    if (header.endFrames != header.FrameCount())
      throw ScriptError(where + "'end' says " + std::to_string(header.endFrames) + " frames, the 'frames' lines hold " +
                        std::to_string(header.FrameCount()) + ": the recording is damaged");
  }
  return script;
}

InputScript LoadInputScript(const std::string& path) {
  std::string text;
  // The reader's error starts with a verb ('is a directory, ...'), so it completes the sentence
  // after 'it'. Links are followed here, unlike in ReadOwnDataFile.
  if (const std::string error = ReadDataFile(path, text); !error.empty())
    throw ScriptError(path + ": cannot read the input script: it " + error);
  return ParseInputScript(text, path);
}

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

// Releases are queued first, so last frame's press ends ahead of this frame's input.
void ScriptPlayer::BeforeFrame(Runtime& runtime, double dt) {
  // A tap lasts one frame: released in the frame after its press.
  for (const auto& up : pendingUps_) runtime.touches().Up(up.finger, up.position);
  pendingUps_.clear();
  // The clock has not advanced yet, so the coming frame's time and number are worked out here: at
  // 2.0 s with a dt of 0.5, events up to 2.5 s are due.
  const double frameTime = runtime.clock().UnscaledNowPrecise() + dt;
  const std::int64_t frame = runtime.clock().FrameCount() + 1;
  while (next_ < script_.events.size()) {
    const ScriptEvent& e = script_.events[next_];
    // The events are in order, so the first one not yet due ends the loop. The tolerance keeps a
    // rounding error in the time from pushing an event a frame later.
    if (e.frame > 0 ? e.frame > frame : e.time > frameTime + kTimeTolerance) break;
    Apply(runtime, e);
    ++next_;
  }
}

void ScriptPlayer::Apply(Runtime& runtime, const ScriptEvent& e) {
  const std::string at = Format("(%g, %g)", e.position.x, e.position.y);
  switch (e.kind) {
    case ScriptEvent::Kind::Down:
      runtime.touches().Down(e.finger, e.position);
      applied.Raise("input: down " + std::to_string(e.finger) + " " + at);
      break;
    case ScriptEvent::Kind::Move:
      runtime.touches().Move(e.finger, e.position);
      applied.Raise("input: move " + std::to_string(e.finger) + " " + at);
      break;
    case ScriptEvent::Kind::Up:
      runtime.touches().Up(e.finger, e.position);
      applied.Raise("input: up " + std::to_string(e.finger) + " " + at);
      break;
    case ScriptEvent::Kind::Key:
      runtime.PressKey(e.text);
      applied.Raise("input: key " + e.text);
      break;
    case ScriptEvent::Kind::Press:
      Press(runtime, e);
      break;
    case ScriptEvent::Kind::AdClose:
      // Announced before the handlers run, so whatever they cause is announced after it; 'away'
      // and 'quit' use the same order.
      applied.Raise("input: ad-close");
      adClose.Raise();
      break;
    case ScriptEvent::Kind::Quit:
      applied.Raise("input: quit");
      runtime.RequestQuit();
      break;
    case ScriptEvent::Kind::Cancel:
      runtime.touches().Cancel(e.finger);
      applied.Raise("input: cancel " + std::to_string(e.finger));
      break;
    case ScriptEvent::Kind::Away:
      applied.Raise("input: away");
      away.Raise();
      break;
    case ScriptEvent::Kind::Screen:
      runtime.SetScreenSize(e.position.x, e.position.y);
      applied.Raise("input: screen " + Format("%g x %g", e.position.x, e.position.y));
      break;
  }
}

void ScriptPlayer::Press(Runtime& runtime, const ScriptEvent& e) {
  GameObject* target = runtime.scene().FindPath(e.text);
  if (!target) return Fail(runtime, e, "press: no object at '" + e.text + "'");
  // An element the player cannot see cannot be tapped either.
  if (!target->ActiveInHierarchy()) return Fail(runtime, e, "press: '" + e.text + "' is not active");
  const auto* rect = target->GetComponent<RectTransform>();
  if (!rect) return Fail(runtime, e, "press: '" + e.text + "' is no UI element (it has no Rect)");
  // Taken once: the release uses the same point even if the element moves in between.
  const Vec2 centre = rect->Rect().Center();
  // Each press takes a new id, so two presses in one frame are tracked as separate fingers.
  const std::int64_t finger = nextPressFinger_++;
  runtime.touches().Down(finger, centre);
  // Without this entry the finger would stay down, since BeforeFrame releases only what is listed
  // here.
  pendingUps_.push_back({finger, centre});
  applied.Raise("input: press '" + e.text + "' at " + Format("(%g, %g)", centre.x, centre.y));
}

// Unlike Line::Fail this does not throw: BeforeFrame steps past the event and the script goes on.
void ScriptPlayer::Fail(Runtime& runtime, const ScriptEvent& e, const std::string& message) {
  const std::string text = script_.file + ":" + std::to_string(e.line) + ": " + message;
  errors_.push_back(text);
  runtime.log().Error(text);
}

}  // namespace engine
