// Builds without the desktop front end (LEAPFIN_DESKTOP=OFF) still link and
// say why no window opens.
#ifndef LEAPFIN_HAS_DESKTOP

#include <cstdio>

#include "app/desktop.h"
#include "app/launch.h"

namespace app {

int RunDesktop(const CommandLine&) {
  std::fputs("leapfin: this build has no desktop front end; run with --headless\n", stderr);
  return kExitError;
}

}  // namespace app

#endif
