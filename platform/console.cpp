#include "platform/console.h"

#ifdef __EMSCRIPTEN__
#include <cstdio>
#else
#include <SDL.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
// The page's console (host.js hands the program's standard error to it).
void ConsoleLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
#else
void ConsoleLine(const std::string& line) { SDL_Log("%s", line.c_str()); }
#endif

}  // namespace platform
