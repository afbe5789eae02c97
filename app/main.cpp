#include <string>
#include <vector>

#include "app/browser.h"
#include "app/desktop.h"
#include "app/headless.h"
#include "app/launch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
  return app::BrowserMain(args);
#else
  const auto parsed = engine::ParseCommandLine(args);
  if (!parsed.Ok()) return app::ReportUsageError(parsed.error);
  const engine::CommandLine& options = parsed.options;
  if (options.help) return app::PrintHelp();
  return app::ExitCodeOf([&] { return options.headless ? app::RunHeadless(options) : app::RunDesktop(options); });
#endif
}
