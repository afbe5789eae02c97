#pragma once
// The debug log. Every line is written whole, prefixed with the frame number
// and the elapsed game time, to stderr, a file, or nowhere.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;

class Log {
 public:
  explicit Log(const Clock* clock = nullptr) : clock_(clock) {}
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void SetClock(const Clock* clock) { clock_ = clock; }
  void ToStderr();
  bool ToFile(const std::string& path);  // false when the file cannot be opened
  void ToNowhere();
  // Keeps the messages (without the prefix) in memory as well; tests read them.
  void Capture(bool on) { capture_ = on; }
  const std::vector<std::string>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  bool Contains(std::string_view text) const;

  void Write(std::string_view message);
  void Error(std::string_view message);

 private:
  void Close();
  const Clock* clock_;
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
  bool capture_ = false;
  std::vector<std::string> captured_;
};

}  // namespace engine
