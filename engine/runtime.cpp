/*
 * Owns the engine's systems and the current scene, and drives them one frame at a time. Step
 * advances the clock, hands the frame's touches and keys to the input, then passes control through
 * the scene's phases, physics, UI and animation in a fixed order. Both ways of loading replace the
 * scene alike: the new one is swapped into scene_ before it is built, and swapped back if its data
 * proves bad.
 */
#include "engine/runtime.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/ui_ghosts.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options, ComponentRegistry& registry)
    : options_(std::move(options)),
      registry_(&registry),
      log_(&clock_),
      random_(options_.seed),
      assets_(*this, options_.assetDir) {
  // With no data folder the path stays empty; appending the name anyway would give "/prefs.json"
  // at the file system root.
  prefs_ = std::make_unique<PreferenceStore>(options_.dataDir.empty() ? "" : options_.dataDir + "/prefs.json", &log_);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  animation_ = std::make_unique<AnimationSystem>(*this);
  audio_ = std::make_unique<AudioSystem>();
  audio_->SetTrace([this](std::string_view line) { Trace(line); });
  ui_ = std::make_unique<UiSystem>(*this);
  uiGhosts_ = std::make_unique<UiGhosts>();
  input_.SetScreenSize(options_.width, options_.height);
  // A scene exists from the start, so scene() and Step can dereference scene_ before anything is
  // loaded.
  scene_ = std::make_unique<Scene>(*this, "Empty");
}

Runtime::~Runtime() {
  Shutdown();
  // Components may reach the systems while they are destroyed.
  scene_.reset();
  services_.frameServices.clear();
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (prefs_->Dirty()) prefs_->Flush();
}

void Runtime::SetScreenSize(float width, float height) {
  options_.width = width;
  options_.height = height;
  input_.SetScreenSize(width, height);
}

void Runtime::LoadScene(const std::string& name) {
  auto parsed = assets_.LoadScene(name);
  // Build the new scene completely before the old one goes, so that a data
  // error leaves the running scene untouched.
  auto next = std::make_unique<Scene>(*this, parsed->sceneName);
  {
    // The new scene's objects are built while nothing is created yet.
    std::swap(scene_, next);
    try {
      // scene_ already names the new scene here, so code that asks the runtime for its scene
      // during the build gets the one being built.
      BuildScene(*parsed, *scene_);
    } catch (...) {
      std::swap(scene_, next);
      throw;
    }
  }
  next.reset();
  sceneLoaded.Raise(*scene_);
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(const std::string& name) {
  load_ = std::make_shared<SceneLoad>();
  load_->name_ = name;
  return load_;
}

void Runtime::StepSceneLoad() {
  if (!load_) return;
  // This copy keeps the load alive after load_ is reset below, even if the caller has dropped its
  // own pointer.
  auto load = load_;
  // Reading, checking and building are spread over frames, as on a phone.
  switch (load->step_++) {
    // One step runs per frame: a load whose first step falls at the end of frame 10 is parsed at
    // the end of frame 11 and replaces the scene at the end of frame 13.
    case 0:
      load->progress_ = 0.1f;
      break;
    case 1:
      try {
        load->parsed_ = assets_.LoadScene(load->name_);
        load->progress_ = 0.5f;
      } catch (const DataError& e) {
        load->error_ = e.what();
        log_.Error(load->error_);
        load->done_ = true;
        load_.reset();
      }
      break;
    case 2:
      load->progress_ = 0.9f;
      break;
    default: {
      auto next = std::make_unique<Scene>(*this, load->parsed_->sceneName);
      std::swap(scene_, next);
      try {
        BuildScene(*load->parsed_, *scene_);
      } catch (const DataError& e) {
        std::swap(scene_, next);
        load->error_ = e.what();
        log_.Error(load->error_);
        load->done_ = true;
        load_.reset();
        return;
      }
      next.reset();
      load->progress_ = 1.0f;
      load->done_ = true;
      load_.reset();
      sceneLoaded.Raise(*scene_);
    }
  }
}

bool Runtime::KeyPending(std::string_view key) const {
  for (const std::string& k : keys_) {
    if (k == key) return true;
  }
  return false;
}

void Runtime::Step(double unscaledDt) {
  clock_.BeginFrame(unscaledDt);
  input_.SetFrame(tracker_.NextFrame(), std::move(keys_));
  // A moved-from vector has unspecified contents, so it is emptied before keys for the next frame
  // arrive.
  keys_.clear();

  scene_->RunFirstActivations();

  // Time short of a full step carries over. At 1/60 s a frame, the first frame gives no step and
  // the next five give one each; the sixth reaches 0.02 only within rounding.
  physicsAccumulator_ += clock_.DeltaTime();
  // A small tolerance, so that 1/60 s frames give the expected step counts.
  while (physicsAccumulator_ + 1e-7 >= kFixedStep) {
    physicsAccumulator_ -= kFixedStep;
    scene_->RunPhysicsTicks();
    physics_->Step(kFixedStep);
  }

  ui_->ProcessInput();
  scene_->RunTicks();
  scene_->RunRoutines();
  animation_->Step(clock_.DeltaTime());
  scene_->RunLateTicks();
  for (FrameService* s : services_.frameServices) s->Step(*this);

  scene_->EndFrame();
  // A finished load frees the old scene here, when none of the phase loops above is still walking
  // it.
  StepSceneLoad();
  frameEnded.Raise();
}

}  // namespace engine
