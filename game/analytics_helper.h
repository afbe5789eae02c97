#pragma once
// The game's two analytics events: "load_level" at every level setup and
// "deaths_for_level" at every win, with the deaths since the last win.
// The game holds exactly one helper, which the game manager asks for at its
// creation; it belongs to the runtime and lives as long as it does.
#include <cstdint>
#include <string>

namespace engine {
class Log;
class Runtime;
struct Services;
}  // namespace engine

namespace game {

class AnalyticsHelper {
 public:
  // The first call (while no helper exists) makes the helper; a later call
  // logs an error and returns null.
  static AnalyticsHelper* Instance(engine::Runtime& runtime);

  ~AnalyticsHelper();
  AnalyticsHelper(const AnalyticsHelper&) = delete;
  AnalyticsHelper& operator=(const AnalyticsHelper&) = delete;

  void FireEvent(const std::string& eventName, const std::string& paramKey, std::int32_t paramValue);
  void IncrementDeaths();
  void Win(int levelIndex);

  int DeathsBeforeWinInLevel() const { return deathsBeforeWinInLevel; }

 private:
  explicit AnalyticsHelper(engine::Runtime& runtime);

  // The helper that exists, if any.
  static AnalyticsHelper* single;

  engine::Services* services;
  int deathsBeforeWinInLevel = 0;
};

}  // namespace game
