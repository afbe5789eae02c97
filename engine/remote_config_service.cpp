/*
 * Serves integer settings from a local JSON file through a request and a later answer.
 * FetchConfigs only notes the request and its frame. Step, run once the clock has moved past that
 * frame, reads the file, swaps in the new values and raises the fetch-completed event. GetInt
 * looks only at the values already held, so callers see defaults until a read has succeeded.
 */
#include "engine/remote_config_service.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data_error.h"
#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

const char* ConfigOriginName(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default:
      return "default";
    case ConfigOrigin::Cached:
      return "cached";
    case ConfigOrigin::Remote:
      return "remote";
  }
  return "?";
}

LocalRemoteConfigService::LocalRemoteConfigService(std::string path, const Clock& clock, Log& log)
    : path_(std::move(path)), clock_(&clock), log_(&log) {}

Subscription LocalRemoteConfigService::SubscribeFetchCompleted(std::function<void(const ConfigResponse&)> handler) {
  return fetchCompleted_.Subscribe(std::move(handler));
}

void LocalRemoteConfigService::UnsubscribeFetchCompleted(Subscription subscription) {
  fetchCompleted_.Unsubscribe(subscription);
}

// A second request before the answer only moves requestFrame_ forward, so both share one answer,
// counted from the later request.
void LocalRemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&) {
  requested_ = true;
  requestFrame_ = clock_->FrameCount();
}

std::int32_t LocalRemoteConfigService::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool LocalRemoteConfigService::ReadValues(std::string_view text, const std::string& file,
                                          std::map<std::string, std::int32_t>& values, std::vector<std::string>& problems) {
  nlohmann::json doc;
  try {
    doc = ParseJson(text, file);
  } catch (const DataError& e) {
    problems.push_back("Remote config: " + file + " is damaged: " + e.what());
    return false;
  }
  if (!doc.is_object()) {
    problems.push_back("Remote config: " + file + " must hold an object of whole numbers");
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    // The parser keeps non-negative integers as unsigned, so each signedness is compared in its
    // own type. Read as int64, 18446744073709551615 would turn into -1 and pass the range test.
    const bool whole =
        value.is_number_integer() && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                                                 : value.get<std::int64_t>() >= INT32_MIN &&
                                                                       value.get<std::int64_t>() <= INT32_MAX);
    if (!whole) {
      // One bad entry costs only its own key; the rest are kept and the read still counts as
      // successful.
      problems.push_back("Remote config: " + file + ": \"" + key + "\" is not a 32-bit whole number, left out");
      continue;
    }
    values[key] = value.get<std::int32_t>();
  }
  return true;
}

bool LocalRemoteConfigService::Read() {
  std::error_code error;
  if (path_.empty() || !std::filesystem::exists(path_, error)) return false;
  std::string text;
  if (const std::string problem = ReadDataFile(path_, text); !problem.empty()) {
    log_->Error("Remote config: " + path_ + " " + problem);
    return false;
  }
  // Filled apart from values_, so a damaged file leaves the earlier values in use. On success the
  // whole map is replaced, and keys gone from the file fall back to the caller's default.
  std::map<std::string, std::int32_t> values;
  std::vector<std::string> problems;
  const bool read = ReadValues(text, path_, values, problems);
  for (const auto& p : problems) log_->Error(p);
  if (!read) return false;
  values_ = std::move(values);
  return true;
}

void LocalRemoteConfigService::Step(Runtime& runtime) {
  if (!requested_) return;
  // A request made in frame n is answered at the end of frame n + 1, as a
  // server's answer never comes back within the frame that asked.
  if (runtime.clock().FrameCount() <= requestFrame_) return;
  // Cleared before the event is raised, so a handler may call FetchConfigs again and have that
  // request answered on a later frame.
  requested_ = false;
  ConfigResponse response;
  response.status = ConfigRequestStatus::Success;
  if (Read()) {
    haveValues_ = true;
    response.origin = ConfigOrigin::Remote;
  } else {
    response.origin = haveValues_ ? ConfigOrigin::Cached : ConfigOrigin::Default;
  }
  fetchCompleted_.Raise(response);
}

}  // namespace engine
