#pragma once
// The game in a desktop window, with sound.
#include "engine/cli_options.h"

namespace app {

// Returns the program's exit code.
int RunDesktop(const engine::CommandLine& options);

}  // namespace app
