/*
 * Shows or hides the whole panel through its own game object.
 */
#include "ui/restart_panel.h"

#include "engine/object.h"

namespace game {

void RestartPanel::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace game
