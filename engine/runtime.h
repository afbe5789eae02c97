#pragma once
// The runtime: everything a running game has — time, touch input, random
// numbers, the log, the preference store, the asset folder, the current
// scene and the engine's systems — and the order of one frame:
//
//   1. time advances; the touch list of the frame is made
//   2. first activations of newly active components
//   3. fixed physics steps of 0.02 s of game time (component PhysicsTicks,
//      then rigid bodies move and trigger contacts are reported)
//   4. UI presses (buttons work at time scale 0 too)
//   5. Ticks, then timed routines, then animation controllers
//   6. LateTicks, frame services (ads, remote configuration)
//   7. objects destroyed during the frame are freed; a finished scene load
//      replaces the scene
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/services.h"

namespace engine {

class PhysicsWorld;
class AnimationSystem;
class AudioSystem;
class UiSystem;
class UiGhosts;

struct RuntimeOptions {
  std::string assetDir;
  std::string dataDir;  // empty: nothing is saved (tests)
  std::uint64_t seed = 1;
  float width = 1080;
  float height = 1920;
  std::string language = "en";
};

// An asynchronous scene load: progress from 0 to 1 over several frames.
class SceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  const std::string& SceneName() const { return name_; }
  const std::string& Error() const { return error_; }

 private:
  friend class Runtime;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  int step_ = 0;
  std::string error_;
  std::unique_ptr<Template> parsed_;
};

class Runtime {
 public:
  static constexpr float kFixedStep = 0.02f;

  Runtime(RuntimeOptions options, ComponentRegistry& registry);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  const RuntimeOptions& Options() const { return options_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  TouchInput& input() { return input_; }
  const TouchInput& input() const { return input_; }
  TouchTracker& touches() { return tracker_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  PreferenceStore& prefs() { return *prefs_; }
  AssetLibrary& assets() { return assets_; }
  ComponentRegistry& registry() { return *registry_; }
  Scene& scene() { return *scene_; }
  Services& services() { return services_; }
  PhysicsWorld& physics() { return *physics_; }
  AnimationSystem& animation() { return *animation_; }
  AudioSystem& audio() { return *audio_; }
  UiSystem& ui() { return *ui_; }
  UiGhosts& uiGhosts() { return *uiGhosts_; }
  // "en" or "ru".
  const std::string& Language() const { return options_.language; }

  // Replaces the current scene with the named one now (throws DataError).
  void LoadScene(const std::string& name);
  // Starts loading the named scene over the next frames; when done it
  // replaces the current scene at the end of a frame.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

  void SetScreenSize(float width, float height);
  // Runs one frame of `unscaledDt` real seconds. Finger events for the frame
  // go to touches() and keys to PressKey() before the call.
  void Step(double unscaledDt);
  void PressKey(std::string key) { keys_.push_back(std::move(key)); }
  // True when the key has been pressed for the coming frame.
  bool KeyPending(std::string_view key) const;
  const std::vector<std::string>& PendingKeys() const { return keys_; }

  // Quitting: the preference store is flushed, as a phone's is.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Quitting because the game cannot go on (the gameplay scene did not
  // load): the reason is logged and the program ends with an error.
  void Fail(std::string reason) {
    log_.Error(reason);
    failure_ = std::move(reason);
    quitRequested_ = true;
  }
  const std::string& Failure() const { return failure_; }
  void Shutdown();

  // Tracing (--trace): the game reports its static events and state changes
  // through Trace(), which writes a log line only while tracing is on.
  bool tracing = false;
  void Trace(std::string_view text) {
    if (tracing) log_.Write(text);
  }

  // Raised at the end of every frame (the headless runner and tests watch it).
  Event<> frameEnded;
  // Raised after a scene has replaced the previous one.
  Event<Scene&> sceneLoaded;

 private:
  void StepSceneLoad();

  RuntimeOptions options_;
  ComponentRegistry* registry_;
  Clock clock_;
  Log log_;
  TouchInput input_;
  TouchTracker tracker_;
  std::vector<std::string> keys_;
  Random random_;
  std::unique_ptr<PreferenceStore> prefs_;
  AssetLibrary assets_;
  Services services_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<UiGhosts> uiGhosts_;  // before the scene: panels leave ghosts as it goes
  std::unique_ptr<Scene> scene_;
  std::shared_ptr<SceneLoad> load_;
  double physicsAccumulator_ = 0;
  bool quitRequested_ = false;
  std::string failure_;
  bool shutDown_ = false;
};

}  // namespace engine
