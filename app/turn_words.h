#pragma once
// The words of the turned phone's screen, from the game's localization.
#include "engine/runtime.h"
#include "render/turn_screen.h"
#include "ui/localization.h"

namespace app {

inline render::TurnWords TurnWordsFor(const engine::Runtime& runtime) {
  game::TurnWords words = game::TurnWordsFor(runtime.Language());
  return {std::move(words.title), std::move(words.line)};
}

}  // namespace app
