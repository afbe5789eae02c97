#pragma once
// The remote configuration service: whole numbers of the application's
// configuration, fetched on request and announced by a fetch-completed
// notification that says where the values came from.
//
// `LocalRemoteConfigService` reads a JSON object of integers from a file,
//   {"Wins Before Ad": 2, "Fails Before Ad": 3}
// and answers on a later frame than the request: fresh values when the file
// was read, the values of an earlier fetch (cached) or none (default)
// otherwise. A damaged file is reported in the log.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/services.h"

namespace engine {

class Clock;
class Log;

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Failed, Success, Pending };
const char* ConfigOriginName(ConfigOrigin origin);

struct ConfigResponse {
  ConfigOrigin origin = ConfigOrigin::Default;
  ConfigRequestStatus status = ConfigRequestStatus::None;
};

// What a request says about the player and the application; the game sends
// both empty.
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual Subscription SubscribeFetchCompleted(std::function<void(const ConfigResponse&)> handler) = 0;
  virtual void UnsubscribeFetchCompleted(Subscription subscription) = 0;
  virtual void FetchConfigs(const UserAttributes& user, const AppAttributes& app) = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
};

class LocalRemoteConfigService : public RemoteConfigService, public FrameService {
 public:
  // An empty path: there is never a file, every answer is default.
  LocalRemoteConfigService(std::string path, const Clock& clock, Log& log);

  Subscription SubscribeFetchCompleted(std::function<void(const ConfigResponse&)> handler) override;
  void UnsubscribeFetchCompleted(Subscription subscription) override;
  void FetchConfigs(const UserAttributes& user, const AppAttributes& app) override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;

  void Step(Runtime& runtime) override;

  const std::string& Path() const { return path_; }

 public:
  // Whole numbers by key from the text of a settings file (`file` names it in
  // messages); what is left out, or why nothing was read, goes to `problems`.
  static bool ReadValues(std::string_view text, const std::string& file, std::map<std::string, std::int32_t>& values,
                         std::vector<std::string>& problems);

 private:
  // Reads the file; false (and a log line unless it is simply absent) when
  // there are no fresh values.
  bool Read();

  std::string path_;
  const Clock* clock_;
  Log* log_;
  Event<const ConfigResponse&> fetchCompleted_;
  std::map<std::string, std::int32_t> values_;
  bool haveValues_ = false;
  bool requested_ = false;
  std::int64_t requestFrame_ = 0;
};

}  // namespace engine
