/*
 * Formats each message as one line for a single current destination; choosing another closes the
 * previous one first. Capturing is independent of the destination, so it works with no output at
 * all.
 */
#include "engine/log.h"

#include <cinttypes>

#include "engine/clock.h"

namespace engine {

Log::~Log() { Close(); }

void Log::Close() {
  // stderr is only borrowed; just a stream opened by ToFile is closed.
  if (out_ && ownsFile_) std::fclose(out_);
  out_ = nullptr;
  ownsFile_ = false;
}

void Log::ToStderr() {
  Close();
  out_ = stderr;
}

bool Log::ToFile(const std::string& path) {
  Close();
  out_ = std::fopen(path.c_str(), "w");
  ownsFile_ = out_ != nullptr;
  return out_ != nullptr;
}

void Log::ToNowhere() { Close(); }

bool Log::Contains(std::string_view text) const {
  for (const auto& line : captured_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void Log::Write(std::string_view message) {
  char prefix[64];
  const std::int64_t frame = clock_ ? clock_->FrameCount() : 0;
  const double t = clock_ ? clock_->NowPrecise() : 0.0;
  std::snprintf(prefix, sizeof prefix, "[%6" PRId64 " %9.3f] ", frame, t);
  std::string line = prefix;
  line.append(message);
  // Text from Error arrives here with its "ERROR: " already in front, so captured errors include
  // it.
  if (capture_) captured_.emplace_back(message);
  if (out_) {
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
  }
}

void Log::Error(std::string_view message) {
  std::string line = "ERROR: ";
  line.append(message);
  Write(line);
}

}  // namespace engine
