#include <string>
#include <vector>

#include "app/check_levels.h"
#include "app/desktop.h"
#include "app/headless.h"
#include "app/launch.h"

int main(int argc, char** argv) {
  const auto parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.Ok()) return app::ReportUsageError(parsed.error);
  const app::CommandLine& options = parsed.options;
  if (options.help) return app::PrintHelp();
  if (options.checkLevels) return app::ExitCodeOf([&] { return app::RunLevelCheck(options); });
  return app::ExitCodeOf([&] { return options.headless ? app::RunHeadless(options) : app::RunDesktop(options); });
}
