#include "platform/console.h"

#ifdef __EMSCRIPTEN__

#include <cstdio>

namespace platform {
// The page's console (host.js hands the program's standard error to it).
void ConsoleLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
}  // namespace platform

#else

#include <SDL.h>

namespace platform {
void ConsoleLine(const std::string& line) { SDL_Log("%s", line.c_str()); }
}  // namespace platform

#endif
