#pragma once
// A particle effect: a short burst drawn by the front end from the moment it
// was played. Headless runs only keep the state.
#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  // Editor fields.
  Color color{1, 1, 1, 1};
  int count = 12;
  float duration = 0.6f;  // seconds of game time
  float speed = 2.0f;     // world units per second
  float size = 0.15f;     // world units
  bool playOnActivate = false;
  bool loop = false;

  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const;
  float StartTime() const { return startTime_; }
  int PlayCount() const { return playCount_; }

  void OnActivate() override {
    if (playOnActivate) Play();
  }

 private:
  bool playing_ = false;
  float startTime_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
