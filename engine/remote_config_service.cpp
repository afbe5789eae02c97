#include "engine/remote_config_service.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

void LocalRemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&) {
  requested_ = true;
  requestFrame_ = clock_->FrameCount();
}

std::int32_t LocalRemoteConfigService::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool LocalRemoteConfigService::Read() {
  std::error_code error;
  if (path_.empty() || !std::filesystem::exists(path_, error)) return false;
  std::ifstream in(path_);
  if (!in) {
    log_->Error("Remote config: cannot read " + path_);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    log_->Error("Remote config: " + path_ + " is damaged: " + e.what());
    return false;
  }
  if (!doc.is_object()) {
    log_->Error("Remote config: " + path_ + " must hold an object of whole numbers");
    return false;
  }
  std::map<std::string, std::int32_t> values;
  for (const auto& [key, value] : doc.items()) {
    const bool whole =
        value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
        (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX : value.get<std::int64_t>() <= INT32_MAX);
    if (!whole) {
      log_->Error("Remote config: " + path_ + ": \"" + key + "\" is not a 32-bit whole number, left out");
      continue;
    }
    values[key] = value.get<std::int32_t>();
  }
  values_ = std::move(values);
  return true;
}

void LocalRemoteConfigService::Step(Runtime& runtime) {
  if (!requested_) return;
  // A request made in frame n is answered at the end of frame n + 1, as a
  // server's answer never comes back within the frame that asked.
  if (runtime.clock().FrameCount() <= requestFrame_) return;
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
