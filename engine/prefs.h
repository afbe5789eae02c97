#pragma once
// The preference store: 32-bit integers by key, kept in a JSON file and
// written on an explicit flush (and when the game quits), as a phone's store.
//
// Writes are atomic (temporary file, flush, rename). A damaged file is
// reported, kept aside under another name, and the store starts from
// defaults; a file that cannot be kept aside is never overwritten.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;

class PreferenceStore {
 public:
  // An empty path keeps the values in memory only.
  explicit PreferenceStore(std::string path = {}, Log* log = nullptr);

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, std::int32_t value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  const std::map<std::string, std::int32_t>& Values() const { return values_; }

  // The values of a saved file's text, into `values`; "" when it was read,
  // else what is wrong with it ("is not valid JSON", ...) and `values` is
  // left alone.
  static std::string ReadValues(std::string_view text, std::map<std::string, std::int32_t>& values);

  // Writes the values to the file; false when that failed: the file keeps the
  // last save, and the log and the save-problem handler are told why.
  bool Flush();
  // Told, besides the log, when a save fails, with the reason; once for a
  // run of failures with the same reason. The program shows it to the player.
  void OnSaveProblem(std::function<void(const std::string&)> handler) { saveProblemHandler_ = std::move(handler); }
  bool Dirty() const { return dirty_; }
  const std::string& Path() const { return path_; }
  // Where a damaged file was moved, if one was.
  const std::string& KeptAside() const { return keptAside_; }
  // What was wrong with the file when it was loaded, and what became of it;
  // "" when nothing was. The store is opened before the log is, so the
  // program repeats this once the log is open.
  const std::string& LoadProblem() const { return loadProblem_; }
  // Times the file has been written: the browser copies the data folder to
  // its persistent storage when this changes.
  std::uint64_t Writes() const { return writes_; }

 private:
  void Load();
  void Report(const std::string& message) const;
  std::string SaveProblem(const std::string& file, const std::string& why) const;
  bool SaveFailed(const std::string& message);

  std::string path_;
  Log* log_;
  std::map<std::string, std::int32_t> values_;
  bool dirty_ = false;
  bool writeBlocked_ = false;
  std::string keptAside_;
  std::string loadProblem_;
  std::uint64_t writes_ = 0;
  std::function<void(const std::string&)> saveProblemHandler_;
  std::string lastSaveProblem_;
};

// The folder for saved data: `$XDG_DATA_HOME/leapfin`, else
// `$HOME/.local/share/leapfin`, else `./leapfin-data`.
std::string DefaultDataDir();

}  // namespace engine
