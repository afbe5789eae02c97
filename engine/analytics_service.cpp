#include "engine/analytics_service.h"

#include <nlohmann/json.hpp>

#include "engine/file_read.h"
#include "engine/log.h"

namespace engine {

LocalAnalyticsService::LocalAnalyticsService(std::string path, Log& log) : path_(std::move(path)), log_(&log) {}

LocalAnalyticsService::~LocalAnalyticsService() {
  if (file_) std::fclose(file_);
}

void LocalAnalyticsService::CustomEvent(const std::string& name, const EventParams& params) {
  recent_.push_back({name, params});
  if (recent_.size() > kKept) recent_.pop_front();
  if (path_.empty() || failed_) return;
  if (!file_) {
    // Only a file of the game's own: never through a link, never a FIFO.
    std::string why;
    file_ = OpenOwnDataFile(path_, WriteMode::Append, why);
    if (!file_) {
      // Said once: the game goes on without the file.
      failed_ = true;
      log_->Error("Analytics: cannot open " + path_ + ": " + why);
      return;
    }
  }
  nlohmann::json line = {{"event", name}, {"params", nlohmann::json::object()}};
  for (const auto& [key, value] : params) line["params"][key] = value;
  const std::string text = line.dump() + "\n";
  // One whole line per event, on disk at once: the run may end any moment.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    failed_ = true;
    log_->Error("Analytics: cannot write " + path_);
  }
}

}  // namespace engine
