/*
 * Keeps integer values by key in a map and carries them to and from a JSON file. Loading happens
 * once, in the constructor; reads and changes then touch the map and the dirty flag alone, and the
 * disk sees nothing until Flush writes the whole map out. A file that cannot be read or parsed is
 * moved aside while loading, and if that fails, writeBlocked_ makes each later flush fail too.
 */
#include "engine/prefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/data_error.h"
#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(std::string path, Log* log) : path_(std::move(path)), log_(log) { Load(); }

void PreferenceStore::Report(const std::string& message) const {
  if (log_) {
    log_->Error(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// Collects into a local map that is moved out at the end, so a bad value halfway leaves the
// caller's map as it was.
std::string PreferenceStore::ReadValues(std::string_view text, std::map<std::string, std::int32_t>& values) {
  nlohmann::json doc;
  try {
    doc = ParseJson(text, "prefs.json");
  } catch (const DataError&) {
    return "is not valid JSON";
  }
  if (!doc.is_object()) return "does not hold an object of keys";
  std::map<std::string, std::int32_t> read;
  for (const auto& [key, value] : doc.items()) {
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed number would
    // become -1 and pass. A value such as 1.0 is a float to the parser and is refused.
    const bool whole = value.is_number_integer() &&
                       (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                                   : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                                         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!whole) return "holds a value that is not a 32-bit integer at key \"" + key + "\"";
    read[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
  }
  values = std::move(read);
  return "";
}

void PreferenceStore::Load() {
  if (path_.empty()) return;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;

  std::string problem, text;
  if (const std::string error = ReadOwnDataFile(path_, text); !error.empty()) {
    problem = error;
  } else {
    problem = ReadValues(text, values_);
  }
  if (problem.empty()) return;

  values_.clear();
  // Keep the damaged file for the player (or us) to look at, never overwrite it.
  for (int n = 1; n < 1000 && keptAside_.empty(); ++n) {
    // The first free number is taken, so .damaged-2 when .damaged-1 exists, and the move is tried
    // once.
    const std::string aside = path_ + ".damaged-" + std::to_string(n);
    if (fs::exists(aside, ec)) continue;
    fs::rename(path_, aside, ec);
    if (!ec) keptAside_ = aside;
    break;
  }
  if (keptAside_.empty()) {
    writeBlocked_ = true;
    loadProblem_ = "Preferences file " + path_ + " " + problem + " and could not be moved aside; starting from defaults, saving is off";
  } else {
    loadProblem_ = "Preferences file " + path_ + " " + problem + "; kept as " + keptAside_ + ", starting from defaults";
  }
  Report(loadProblem_);
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) {
  // A new key counts as a change even when its value is 0; storing the value a key already has
  // does not.
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }

bool PreferenceStore::Flush() {
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  if (writeBlocked_) return SaveFailed("Progress not saved: " + path_ + " is damaged and was left as it is");
  std::error_code ec;
  const fs::path target(path_);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

  // Starts as an object because an empty map would otherwise be dumped as null, which ReadValues
  // refuses.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";
  const std::string temp = path_ + ".tmp";
  // A temporary left behind, or planted there as a link, goes first: the new
  // one is made afresh, never opened through whatever had its name.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return SaveFailed(SaveProblem(temp, std::strerror(errno)));
  std::string why;
  std::FILE* f = OpenOwnDataFile(temp, WriteMode::CreateNew, why);
  if (!f) return SaveFailed(SaveProblem(temp, why));
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The data must be on disk before the rename, or a crash could leave the real name on an
  // unfinished file.
  ok = ok && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  if (!ok) why = std::strerror(errno);
  // Closed in either case; a close error counts only if nothing failed before, so the first reason
  // is kept.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  std::string failed = temp;
  if (ok) {
    fs::rename(temp, target, ec);
    if (ec) {
      ok = false;
      failed = path_;
      why = ec.message();
    }
  }
  if (!ok) {
    fs::remove(temp, ec);
    return SaveFailed(SaveProblem(failed, why));
  }
  dirty_ = false;
  ++writes_;
  // After a good save the same failure is news again, so the handler hears it.
  lastSaveProblem_.clear();
  return true;
}

std::string PreferenceStore::SaveProblem(const std::string& file, const std::string& why) const {
  return "Progress not saved: cannot write " + file + ": " + why + "; " + path_ + " keeps the last save";
}

// Logs each failure but passes the handler only a message that differs from the last. Returns
// false so that Flush can return its result directly.
bool PreferenceStore::SaveFailed(const std::string& message) {
  if (log_) log_->Error(message);
  if (message != lastSaveProblem_) {
    lastSaveProblem_ = message;
    if (saveProblemHandler_) saveProblemHandler_(message);
    else if (!log_) std::fprintf(stderr, "%s\n", message.c_str());
  }
  return false;
}

std::string DefaultDataDir() {
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/leapfin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/leapfin";
  return "leapfin-data";
}

}  // namespace engine
