#pragma once
// `leapfin --check-levels`: the level checker (checker/level_check.h) over the
// gameplay scene's list, a line a level, problems below their level.
#include "app/cli_options.h"

namespace app {

// 0 when every level is proven winnable; 1 naming the levels that are not.
int RunLevelCheck(const CommandLine& options);

}  // namespace app
