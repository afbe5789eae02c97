#pragma once
// The fish's sound set, kept on a settings object of the scene.
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"

namespace game {

class AudioEffectList : public engine::Component {
 public:
  std::vector<const engine::AudioClip*> slapList;  // one is picked at random per landing
  const engine::AudioClip* aquarium = nullptr;     // on a win
  const engine::AudioClip* jump = nullptr;         // kept for the editor; nothing plays it
  const engine::AudioClip* playerHurt = nullptr;   // on a counted hurt
  static void Bind(engine::TypeBuilder<AudioEffectList>& type);
};

}  // namespace game
