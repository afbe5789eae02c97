#pragma once
// The analytics service: named events with whole-number parameters.
// `LocalAnalyticsService` appends each event as one JSON line,
//   {"event": "load_level", "params": {"level_index": 3}}
// to a file (none when the path is empty) and keeps the latest events in
// memory.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

namespace engine {

class Log;

using EventParams = std::map<std::string, std::int32_t>;

struct AnalyticsEvent {
  std::string name;
  EventParams params;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const std::string& name, const EventParams& params) = 0;
};

class LocalAnalyticsService : public AnalyticsService {
 public:
  static constexpr std::size_t kKept = 64;

  LocalAnalyticsService(std::string path, Log& log);
  ~LocalAnalyticsService() override;
  LocalAnalyticsService(const LocalAnalyticsService&) = delete;
  LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

  void CustomEvent(const std::string& name, const EventParams& params) override;

  // Oldest first, at most kKept.
  const std::deque<AnalyticsEvent>& Recent() const { return recent_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  Log* log_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::deque<AnalyticsEvent> recent_;
};

}  // namespace engine
