#include "platform/console.h"

#include <SDL.h>

namespace platform {

void ConsoleLine(const std::string& line) { SDL_Log("%s", line.c_str()); }

}  // namespace platform
