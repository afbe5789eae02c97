/*
 * Turns a recorded session into text and reads its header lines back. FormatRecording writes the
 * header, the frame durations as runs, the events and a closing frame count. For reading,
 * ReadRecordingLine takes one header line at a time and fills a RecordingHeader, while the
 * caller's list of seen keywords carries the state between calls; MissingRecordingLine then tells
 * from that list whether a needed line is absent. The readers return an empty string for success
 * and otherwise a message for the user.
 */
#include "engine/recording_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/input_script.h"
#include "engine/prefs.h"

namespace engine {

namespace {

// Every keyword of the header, and whether a replay needs it.
struct Keyword {
  const char* name;
  bool needed;
};
// MissingRecordingLine goes through this table in order, so the first needed keyword that is
// absent is the one reported.
constexpr Keyword kKeywords[] = {
    {"leapfin-recording", true}, {"version", true}, {"scene", true},     {"seed", true},  {"screen", true},
    {"lang", true},              {"ads", true},     {"ad-result", true}, {"prefs", true}, {"remote", false},
    {"tick", true},              {"frames", false}, {"end", false},
};

// Accepts the text only if all of it is a number within the bounds. strtoll would skip a leading
// space and take a plus sign, so both are refused first. `out` may be changed even when the result
// is false.
bool Whole(std::string_view text, long long lowest, long long highest, long long& out) {
  if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
  // strtoll needs a terminating zero, which a string_view does not promise.
  const std::string s(text);
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0' && out >= lowest && out <= highest;
}

// Splits at spaces.
std::vector<std::string_view> Words(std::string_view rest) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < rest.size() && rest[j] != ' ' && rest[j] != '\t' && rest[j] != '\r') ++j;
    // Blanks at the end of the text leave j equal to i, and no empty word is added.
    if (j > i) out.push_back(rest.substr(i, j - i));
    i = j;
  }
  return out;
}

// Compares the value as a whole, so case and stray blanks matter. `out` is set only on a match.
std::string OneOf(std::string_view value, std::initializer_list<const char*> allowed, std::string& out,
                  const char* what) {
  for (const char* a : allowed) {
    if (value == a) {
      out = a;
      return "";
    }
  }
  std::string list;
  for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
  return std::string(what) + " must be one of " + list + ", not '" + std::string(value) + "'";
}

std::string ReadFrames(std::string_view rest, RecordingHeader& header) {
  for (std::string_view word : Words(rest)) {
    const std::size_t star = word.find('*');
    long long ticks = 0, count = 1;
    // Without a star, substr takes the whole word and count stays 1. "16*3" gives ticks 16 and
    // count 3, three frames of 16 ticks each.
    const bool ok = Whole(word.substr(0, star), 1, header.ticksPerSecond, ticks) &&
                    (star == std::string_view::npos || Whole(word.substr(star + 1), 1, 1LL << 40, count));
    if (!ok)
      return "a frame's duration is a whole number of ticks from 1 to " + std::to_string(header.ticksPerSecond) +
             ", or N*K for K frames of N ticks, not '" + std::string(word) + "'";
    // Subtracting on the right keeps the sum from overflowing; count is at most 1LL << 40 here, so
    // the difference is not negative.
    if (header.FrameCount() > (1LL << 40) - count) return "more frames than a recording may hold";
    // Runs of one length are merged however they were written.
    header.AddFrame(static_cast<std::int32_t>(ticks), count);
  }
  return "";
}

// Nine significant digits are enough to bring a float back to the same value.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

// The events as lines, a finger's moves in a row of frames (one move a frame
// and nothing else of that finger) as one `moves` line: a swipe is a line.
// Its later moves then come first in their frames, which the touch tracker
// cannot tell apart: a finger's events keep their order, and a finger that
// is down keeps its place among the others.
void AppendEventLines(const std::vector<ScriptEvent>& events, std::string& out) {
  // For each finger, the indexes of its touch events in their original order, so that its next
  // event is found without searching past the others.
  std::map<std::int64_t, std::vector<std::size_t>> byFinger;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ScriptEvent::Kind k = events[i].kind;
    if (k == ScriptEvent::Kind::Down || k == ScriptEvent::Kind::Move || k == ScriptEvent::Kind::Up ||
        k == ScriptEvent::Kind::Cancel)
      byFinger[events[i].finger].push_back(i);
  }
  std::map<std::int64_t, std::size_t> at;  // each finger's place in its list
  std::vector<bool> written(events.size(), false);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (written[i]) continue;
    const ScriptEvent& e = events[i];
    std::vector<std::size_t> path{i};
    // Without a preceding down or move of the same finger, the move is written by itself.
    bool tracked = false;  // the finger went down before, and is not up yet
    if (e.kind == ScriptEvent::Kind::Move) {
      const std::vector<std::size_t>& mine = byFinger[e.finger];
      // The search resumes where this finger's last one ended. It finds i because the list holds
      // each touch event and the outer loop goes upward.
      std::size_t p = at[e.finger];
      while (mine[p] != i) ++p;
      at[e.finger] = p;
      tracked = p > 0 && (events[mine[p - 1]].kind == ScriptEvent::Kind::Down ||
                          events[mine[p - 1]].kind == ScriptEvent::Kind::Move);
      while (tracked && p + 1 < mine.size()) {
        const ScriptEvent& next = events[mine[p + 1]];
        // A frame with two events of this finger ends the run, since a `moves` line can hold only
        // one point a frame. Moves in frames 5, 6, 7 and 9 become one line for 5 to 7 and a
        // separate line for 9.
        const bool alone = p + 2 >= mine.size() || events[mine[p + 2]].frame != next.frame;
        if (next.kind != ScriptEvent::Kind::Move || next.frame != events[path.back()].frame + 1 || !alone) break;
        path.push_back(mine[++p]);
      }
    }
    // A run of one gains nothing from the joined form and keeps the ordinary one.
    if (path.size() < 2) {
      out += FormatRecordedEvent(e) + "\n";
      continue;
    }
    out += "@" + std::to_string(e.frame) + " moves " + std::to_string(e.finger);
    // Only the first frame is written; each further point belongs to the frame after. "@5 moves 0
    // 10 20 11 21" puts finger 0 at 10 20 in frame 5 and at 11 21 in frame 6. Marking the points
    // as written makes the outer loop pass over them later.
    for (std::size_t j : path) {
      out += " " + Number(events[j].position.x) + " " + Number(events[j].position.y);
      written[j] = true;
    }
    out += "\n";
  }
}

}  // namespace

// Keeps a key name one printable word: blanks, control characters, bytes beyond ASCII, '#' and '%'
// become a percent sign and two hex digits, so "Left Shift" is written "Left%20Shift". Escaping
// '%' itself is what lets DecodeKeyName undo this without doubt.
std::string EncodeKeyName(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u > '~' || c == '#' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Refuses an escape that is cut short or not hex, such as "%4", and an empty name. `name` is set
// only on success.
bool DecodeKeyName(const std::string& text, std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The length is tested first, so the two digits are not read past the end. It also means stoi
    // below gets two hex digits and does not throw.
    if (i + 2 >= text.size() || !hex(text[i + 1]) || !hex(text[i + 2])) return false;
    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  if (out.empty()) return false;
  name = std::move(out);
  return true;
}

// Extends the last run when the duration repeats: 16, 16, 17 is kept as two frames of 16 and one
// of 17. frameCount_ grows in both cases and must stay the sum of the runs.
void RecordingHeader::AddFrame(std::int32_t ticks, std::int64_t count) {
  if (!frames.empty() && frames.back().ticks == ticks) {
    frames.back().count += count;
  } else {
    frames.push_back({ticks, count});
  }
  frameCount_ += count;
}

bool IsRecordingKeyword(std::string_view word) {
  return std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](const Keyword& k) { return word == k.name; });
}

std::string MissingRecordingLine(const std::vector<std::string>& seen) {
  for (const Keyword& k : kKeywords) {
    if (k.needed && std::find(seen.begin(), seen.end(), k.name) == seen.end()) return k.name;
  }
  return "";
}

// Expects a keyword that IsRecordingKeyword accepts: whatever matches no branch is read as 'end'.
// The keyword joins `seen` before its value is checked, so a line with a bad value still counts as
// seen.
std::string ReadRecordingLine(std::string_view keyword, std::string_view rest, RecordingHeader& header,
                              std::vector<std::string>& seen) {
  const std::string key(keyword);
  const bool again = std::find(seen.begin(), seen.end(), key) != seen.end();
  // Only 'frames' may repeat, since a long session spreads its runs over several lines and each
  // adds to the ones before.
  if (again && key != "frames") return "a second '" + key + "' line";
  if (seen.empty() && key != "leapfin-recording") return "a recording starts with 'leapfin-recording'";
  seen.push_back(key);
  const std::vector<std::string_view> words = Words(rest);
  long long n = 0, m = 0;

  if (key == "leapfin-recording") {
    if (words.size() != 1 || !Whole(words[0], 1, 1000000, n)) return "'leapfin-recording' is followed by its format number";
    if (n != RecordingHeader::kFormat)
      return "this is a recording of format " + std::to_string(n) + "; this game reads format " +
             std::to_string(RecordingHeader::kFormat);
    return "";
  }
  if (key == "version" || key == "scene") {
    if (rest.empty()) return "'" + key + "' needs a value";
    (key == "version" ? header.version : header.scene) = std::string(rest);
    return "";
  }
  if (key == "seed") {
    // Any word count but one leaves s empty, which the check below refuses.
    const std::string s = words.size() == 1 ? std::string(words[0]) : "";
    errno = 0;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(s.c_str(), &end, 10);
    // strtoull takes a minus sign and wraps the value round, so signs are refused by hand; errno
    // catches numbers too large for 64 bits.
    if (s.empty() || s[0] == '-' || s[0] == '+' || errno != 0 || !end || *end != '\0')
      return "the seed is a whole number of 0 or more, not '" + std::string(rest) + "'";
    header.seed = seed;
    return "";
  }
  if (key == "screen") {
    if (words.size() != 2 || !Whole(words[0], 1, 16384, n) || !Whole(words[1], 1, 16384, m))
      return "'screen' is followed by the width and height in whole pixels (1 to 16384), not '" + std::string(rest) + "'";
    header.width = static_cast<float>(n);
    header.height = static_cast<float>(m);
    return "";
  }
  if (key == "lang") return OneOf(rest, {"en", "ru"}, header.language, "the language");
  if (key == "ads") return OneOf(rest, {"off", "ready", "never-ready"}, header.ads, "the ad mode");
  if (key == "ad-result") return OneOf(rest, {"finished", "skipped", "failed"}, header.adResult, "the ad result");
  if (key == "prefs") {
    // The same reader as for the saved file, so the same 32-bit limits hold, and header.prefs
    // stays as it was on failure.
    const std::string problem = PreferenceStore::ReadValues(rest, header.prefs);
    return problem.empty() ? "" : "the stored progress " + problem;
  }
  if (key == "remote") {
    // With exceptions turned off, bad JSON comes back as a discarded value. The text is kept as it
    // was written, not dumped again.
    const nlohmann::json parsed = nlohmann::json::parse(rest, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return "the remote settings must be a JSON object on one line";
    header.remoteConfig = std::string(rest);
    return "";
  }
  if (key == "tick") {
    if (words.size() != 1 || !Whole(words[0], 1, 1000000, n))
      return "'tick' is followed by the ticks in a second (1 to 1000000), not '" + std::string(rest) + "'";
    header.ticksPerSecond = static_cast<std::int32_t>(n);
    return "";
  }
  if (key == "frames") {
    // ReadFrames checks durations against ticksPerSecond, which has to be known by then.
    if (std::find(seen.begin(), seen.end(), "tick") == seen.end()) return "'tick' comes before the 'frames' lines";
    return ReadFrames(rest, header);
  }
  // end
  if (words.size() != 1 || !Whole(words[0], 0, 1LL << 50, n))
    return "'end' is followed by the number of frames, not '" + std::string(rest) + "'";
  // Stored only; it is not compared here with the frames that were read.
  header.endFrames = n;
  return "";
}

std::string FormatRecordedEvent(const ScriptEvent& e) {
  std::string line = "@" + std::to_string(e.frame) + " ";
  // Finger 0 is left out of the line, so a single-finger session stays short.
  const auto at = [&](const char* verb) {
    line += std::string(verb) + " " + Number(e.position.x) + " " + Number(e.position.y);
    if (e.finger != 0) line += " " + std::to_string(e.finger);
  };
  switch (e.kind) {
    case ScriptEvent::Kind::Down: at("down"); break;
    case ScriptEvent::Kind::Move: at("move"); break;
    case ScriptEvent::Kind::Up: at("up"); break;
    case ScriptEvent::Kind::Cancel:
      line += "cancel";
      if (e.finger != 0) line += " " + std::to_string(e.finger);
      break;
    // Key names are escaped, while the text of a press below is written as it is.
    case ScriptEvent::Kind::Key: line += "key " + EncodeKeyName(e.text); break;
    case ScriptEvent::Kind::Press: line += "press " + e.text; break;
    case ScriptEvent::Kind::AdClose: line += "ad-close"; break;
    case ScriptEvent::Kind::Away: line += "away"; break;
    case ScriptEvent::Kind::Screen: line += "screen " + Number(e.position.x) + " " + Number(e.position.y); break;
    case ScriptEvent::Kind::Quit: line += "quit"; break;
  }
  return line;
}

// The order of lines matters to ReadRecordingLine: 'leapfin-recording' must be the first keyword
// and 'tick' must stand before 'frames'.
std::string FormatRecording(const RecordingHeader& h, const std::vector<ScriptEvent>& events) {
  std::string out;
  out += "# A Leapfin session: replay it with  leapfin --headless --replay FILE\n";
  out += "leapfin-recording " + std::to_string(RecordingHeader::kFormat) + "\n";
  out += "version " + h.version + "\n";
  out += "scene " + h.scene + "\n";
  out += "seed " + std::to_string(h.seed) + "\n";
  out += "screen " + Number(h.width) + " " + Number(h.height) + "\n";
  out += "lang " + h.language + "\n";
  out += "ads " + h.ads + "\n";
  out += "ad-result " + h.adResult + "\n";
  // Made an object up front so that empty progress is written as {} and not as null, which would
  // be refused on reading.
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : h.prefs) prefs[key] = value;
  out += "prefs " + prefs.dump() + "\n";
  if (!h.remoteConfig.empty()) out += "remote " + h.remoteConfig + "\n";
  out += "tick " + std::to_string(h.ticksPerSecond) + "\n";
  // Twenty runs a line keeps lines short enough to read.
  for (std::size_t i = 0; i < h.frames.size(); i += 20) {
    out += "frames";
    for (std::size_t j = i; j < std::min(h.frames.size(), i + 20); ++j) {
      out += " " + std::to_string(h.frames[j].ticks);
      // A count of 1 is left out because ReadFrames assumes it.
      if (h.frames[j].count > 1) out += "*" + std::to_string(h.frames[j].count);
    }
    out += "\n";
  }
  AppendEventLines(events, out);
  out += "end " + std::to_string(h.FrameCount()) + "\n";
  return out;
}

}  // namespace engine
