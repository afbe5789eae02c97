#pragma once
// One game being played: the component registry, the runtime over the
// game's data with its log, its local services and the stored progress it
// starts from, and the scene it starts in. Every way of running the game
// starts through it (the window, the browser page, the headless runner, the
// soak, the level checker); what happens between frames is theirs.
//
//   1. the registry knows every component (session/components.h)
//   2. the runtime is made: the stored progress is read from the data folder
//   3. a remote settings file given by name must be there; the log is
//      pointed, and a damaged save is said again in it
//   4. the stored progress the options ask for is written over it
//   5. tracing, then the local ad, analytics and remote settings services
//   6. the start scene is found; Load() makes it
// Between 6 and Load() the caller has the runtime as the scene will find it:
// a front end gives it the real screen, the recording notes the progress.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/services_setup.h"

namespace game {

// A value given to the session that looked right but does not fit the
// machine or the game's data (a log file that cannot be written, a level
// past the list, a scene file outside the scenes folder). The values come
// from the command line, so the message names the option as it was typed;
// the program reports it as a usage error.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SessionOptions {
  // Asset and data folders, seed, language and screen size. An empty data
  // folder keeps nothing on disk.
  engine::RuntimeOptions runtime;
  // The local ad and remote settings services. A remote settings file named
  // here must be there (the data folder's own copy may not be).
  engine::LocalServiceOptions services;
  // Where the log goes: a file, or "-" for stderr; empty: stderr when
  // `logToStderr`, else nowhere.
  std::string logFile;
  bool logToStderr = false;
  bool trace = false;
  // Stored progress written over what the data folder holds, before the
  // first scene is made: the level to start on (from 0), the furthest level
  // reached, the worm balance.
  std::optional<int> level;
  std::optional<int> maxLevel;
  std::optional<int> worms;
  // Refuses a `level` past the game's list now (the command line's --level)
  // instead of leaving the game manager to keep it within the list.
  bool refuseLevelPastList = false;
  // A scene's name below scenes/, or a path to a .json file there; empty:
  // the loading scene, or Gameplay while there is none.
  std::string scene;
};

class GameSession {
 public:
  // Steps 1 to 6 above. Throws UsageError, and engine::DataError for broken
  // data.
  explicit GameSession(const SessionOptions& options);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::ComponentRegistry& registry() { return registry_; }
  engine::Runtime& runtime() { return runtime_; }
  // The name the start scene is loaded by.
  const std::string& Scene() const { return scene_; }
  // Makes the start scene now (throws engine::DataError).
  void Load();

 private:
  engine::ComponentRegistry registry_;  // before the runtime, which holds on to it
  engine::Runtime runtime_;
  std::string scene_;
};

}  // namespace game
