#pragma once
#include "engine/object.h"
#include "engine/ui.h"

namespace game {

// The UiLook of a UI object, added the first time an effect asks for it.
inline engine::UiLook& UiLookOf(engine::GameObject& object) {
  if (engine::UiLook* look = object.GetComponent<engine::UiLook>()) return *look;
  return *object.AddComponent<engine::UiLook>();
}

}  // namespace game
