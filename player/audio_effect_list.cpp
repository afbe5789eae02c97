/*
 * Registers the fish's sound fields with the engine and adds a check on the filled list.
 */
#include "player/audio_effect_list.h"

#include "engine/registry.h"

namespace game {

void AudioEffectList::Bind(engine::TypeBuilder<AudioEffectList>& type) {
  type.Field("slapList", &AudioEffectList::slapList)
      .Field("aquarium", &AudioEffectList::aquarium)
      .Field("jump", &AudioEffectList::jump)
      .Field("playerHurt", &AudioEffectList::playerHurt)
      .Check([](const AudioEffectList& list, engine::BuildContext& ctx) {
        // Only an empty list fails; the other clips may stay null.
        if (list.slapList.empty()) ctx.Fail("the fish needs at least one slap sound");
      });
}

}  // namespace game
