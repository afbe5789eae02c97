/*
 * Passes Action() on to the explosive found on the same object.
 */
#include "world/death_source.h"

#include "engine/object.h"
#include "engine/registry.h"
#include "world/explosive_object.h"

namespace game {

void DeathSource::OnFirstActivate() { explosiveObject = gameObject().GetComponent<ExplosiveObject>(); }

void DeathSource::Action() {
  // Looked up again in case Action() comes before the first activation.
  if (!explosiveObject) explosiveObject = gameObject().GetComponent<ExplosiveObject>();
  if (explosiveObject) explosiveObject->Explode();
}

void DeathSource::Bind(engine::TypeBuilder<DeathSource>& type) {
  // Refuses an object without an explosive at build time.
  type.Check([](const DeathSource& source, engine::BuildContext& ctx) {
    if (!source.gameObject().GetComponent<ExplosiveObject>()) ctx.Fail("a death source needs an explosive (Bomb or HouseWithCat) on its own object");
  });
}

}  // namespace game
