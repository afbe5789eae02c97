/*
 * Draws the runtime's current frame once into a headless window of the game's screen size, reads
 * the pixels back and writes them as a PNG. The window, shapes and view are made afresh for each
 * call and dropped afterwards. A build without the desktop front end gets a version that throws
 * instead.
 */
#include "app/screenshot_frame.h"

#ifdef LEAPFIN_HAS_DESKTOP

#include <cmath>

#include "app/draw_frame.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "platform/scene_view.h"
#include "platform/screenshot.h"
#include "platform/window.h"

namespace app {

void WriteFrameScreenshot(engine::Runtime& runtime, const std::string& path) {
  platform::ShapeLibrary shapes = platform::LoadGameShapes(runtime.assets().Root());
  platform::WindowOptions options;
  options.headless = true;
  options.width = static_cast<int>(std::lround(runtime.input().ScreenWidth()));
  options.height = static_cast<int>(std::lround(runtime.input().ScreenHeight()));
  platform::Window window(options);
  platform::Image image;
  {
    platform::SceneView view(window.Renderer(), std::move(shapes), runtime.log());
    engine::DrawList list;
    engine::CollectDrawList(runtime, list);
    DrawFrame(runtime, window, view, list);
    // Read while the window still holds the drawn frame; writing the file needs only this image.
    image = window.ReadPixels();
  }
  platform::WritePng(path, image);
  runtime.log().Write("screenshot: " + path + " (" + std::to_string(image.width) + " x " +
                      std::to_string(image.height) + ", frame " + std::to_string(runtime.clock().FrameCount()) + ")");
}

}  // namespace app

#else

#include "app/launch.h"

namespace app {

// Reached only when a screenshot file was named, since ScreenshotAtFrame takes no picture
// otherwise.
void WriteFrameScreenshot(engine::Runtime&, const std::string&) {
  throw UsageError("--screenshot: this build has no desktop front end to draw with");
}

}  // namespace app

#endif
