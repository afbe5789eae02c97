#pragma once
// The game with no window and no sound, at a fixed frame duration: the same
// options give the same log and the same final state, byte for byte.
#include <cstdint>

#include "app/cli_options.h"

namespace app {

// Returns the program's exit code; throws what ExitCodeOf maps.
int RunHeadless(const CommandLine& options);

// Frames of `dt` that cover `seconds`.
std::int64_t FramesFor(double seconds, double dt);

}  // namespace app
