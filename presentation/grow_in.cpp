/*
 * Rescales an object from its activation time, relative to the scale it had at creation.
 */
#include "presentation/grow_in.h"

#include "engine/object.h"
#include "engine/registry.h"
#include "presentation/ease.h"

namespace game {

// Read once, before OnActivate shrinks the object; read later, the shrink would compound.
void GrowIn::OnCreate() { size = gameObject().LocalScale(); }

void GrowIn::OnActivate() {
  shownAt = Now();
  gameObject().SetLocalScale(size * from);
}

void GrowIn::LateTick() {
  const float t = duration > 0 ? (Now() - shownAt) / duration : 1;
  // Halfway, OutBack gives 1.0875, so a from of 0.2 yields 1.07 times size.
  gameObject().SetLocalScale(size * (from + (1 - from) * ease::OutBack(t)));
}

void GrowIn::Bind(engine::TypeBuilder<GrowIn>& type) {
  type.Field("duration", &GrowIn::duration).Field("from", &GrowIn::from);
}

}  // namespace game
