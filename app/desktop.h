#pragma once
// The game in a desktop window, with sound.
#include "app/cli_options.h"

namespace app {

// Returns the program's exit code.
int RunDesktop(const CommandLine& options);

}  // namespace app
