#pragma once
// A picture of the frame the game shows now, drawn as the window would draw
// it (software renderer, no display needed) and written as a PNG: how
// headless runs take --screenshot.
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// Draws at the runtime's screen size. Throws engine::DataError for a broken
// shape file, std::runtime_error when drawing or writing fails, and
// UsageError in a build without the desktop front end.
void WriteFrameScreenshot(engine::Runtime& runtime, const std::string& path);

}  // namespace app
