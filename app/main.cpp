/*
 * Picks the front end: help, the glyph list, the level check, then a headless or desktop run, the
 * first that applies winning. A browser build hands the raw arguments to BrowserMain instead. The
 * desktop build's real work runs inside ExitCodeOf, so exceptions become exit codes.
 */
#include <string>
#include <vector>

#include "app/browser.h"
#include "app/check_levels.h"
#include "app/desktop.h"
#include "app/game_glyphs.h"
#include "app/headless.h"
#include "app/launch.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
  return app::BrowserMain(args);
#else
  const auto parsed = app::ParseCommandLine(args);
  if (!parsed.Ok()) return app::ReportUsageError(parsed.error);
  const app::CommandLine& options = parsed.options;
  if (options.help) return app::PrintHelp();
  if (options.listGlyphs)
    return app::ExitCodeOf([&] { return app::ListGlyphs(options.assetDir); });
  if (options.checkLevels) return app::ExitCodeOf([&] { return app::RunLevelCheck(options); });
  return app::ExitCodeOf([&] { return options.headless ? app::RunHeadless(options) : app::RunDesktop(options); });
#endif
}
