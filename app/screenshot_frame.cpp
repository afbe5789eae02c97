#include "app/screenshot_frame.h"

#ifdef LEAPFIN_HAS_DESKTOP

#include <cmath>

#include "app/draw_frame.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "render/scene_view.h"
#include "render/screen.h"
#include "render/screenshot.h"

namespace app {

void WriteFrameScreenshot(engine::Runtime& runtime, const std::string& path) {
  render::ShapeLibrary shapes = render::LoadGameShapes(runtime.assets().Root());
  platform::WindowOptions options;
  options.headless = true;
  options.width = static_cast<int>(std::lround(runtime.input().ScreenWidth()));
  options.height = static_cast<int>(std::lround(runtime.input().ScreenHeight()));
  render::Screen window(options);
  platform::Image image;
  {
    render::SceneView view(window.Device(), std::move(shapes), runtime.log());
    engine::DrawList list;
    engine::CollectDrawList(runtime, list);
    DrawFrame(runtime, window, view, list);
    image = window.ReadPixels();
  }
  render::WritePng(path, image);
  runtime.log().Write("screenshot: " + path + " (" + std::to_string(image.width) + " x " +
                      std::to_string(image.height) + ", frame " + std::to_string(runtime.clock().FrameCount()) + ")");
}

}  // namespace app

#else

#include "app/launch.h"

namespace app {

void WriteFrameScreenshot(engine::Runtime&, const std::string&) {
  throw UsageError("--screenshot: this build has no desktop front end to draw with");
}

}  // namespace app

#endif
