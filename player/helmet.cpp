#include "player/helmet.h"

#include "engine/object.h"
#include "engine/particles.h"

namespace game {

// The children are found at creation so that the helmet can be put on or
// taken off before its first activation.
void Helmet::OnCreate() {
  helmet = gameObject().Find("helmet");
  if (engine::GameObject* child = gameObject().Find("effect")) effect = child->GetComponent<engine::ParticleEffect>();
}

// Hidden at the start, unless it was put on before this first activation
// (a purchase must not be undone by the order of start-up).
void Helmet::OnFirstActivate() {
  if (!isActive) Deactivate();
}

void Helmet::Activate() {
  isActive = true;
  gameObject().SetActive(true);
  if (effect) effect->Play();
  StartRoutine(ShowHelmet());
}

engine::Routine Helmet::ShowHelmet() {
  co_await engine::WaitSeconds(1.0f);
  if (helmet) helmet->SetActive(true);
}

void Helmet::Deactivate() {
  isActive = false;
  gameObject().SetActive(false);
  if (helmet) helmet->SetActive(false);
}

}  // namespace game
