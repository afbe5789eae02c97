#include "world/death_source.h"

#include "engine/object.h"
#include "world/explosive_object.h"

namespace game {

void DeathSource::OnFirstActivate() { explosiveObject = gameObject().GetComponent<ExplosiveObject>(); }

void DeathSource::Action() {
  if (!explosiveObject) explosiveObject = gameObject().GetComponent<ExplosiveObject>();
  if (explosiveObject) explosiveObject->Explode();
}

}  // namespace game
