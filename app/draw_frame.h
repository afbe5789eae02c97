#pragma once
// Drawing one frame's list into a window, the same in every front end that
// has a screen (desktop window, headless screenshot, browser canvas): the
// scene, the UI, and the stand-in ads over them.
#include "app/ad_words.h"
#include "engine/ad_service.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "platform/scene_view.h"
#include "platform/window.h"

namespace app {

inline void DrawFrame(engine::Runtime& runtime, platform::Window& window, platform::SceneView& view,
                      const engine::DrawList& list) {
  platform::Canvas& canvas = window.BeginFrame(platform::SceneView::Background(list));
  view.Draw(canvas, list);
  if (const engine::AdService* ads = runtime.services().ads) view.DrawAds(canvas, *ads, AdWordsFor(runtime));
}

}  // namespace app
