#pragma once
// Drawing one frame's list into a window, the same in every front end that
// has a screen (desktop window, headless screenshot, browser canvas): the
// scene, the UI, and the stand-in ads over them.
#include "app/ad_words.h"
#include "engine/ad_service.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "render/scene_view.h"
#include "render/screen.h"

namespace app {

inline void DrawFrame(engine::Runtime& runtime, render::Screen& window, render::SceneView& view,
                      const engine::DrawList& list) {
  render::Canvas& canvas = render::SceneView::CoversScreen(list)
                               ? window.BeginCoveredFrame()
                               : window.BeginFrame(render::SceneView::Background(list));
  view.Draw(canvas, list);
  if (const engine::AdService* ads = runtime.services().ads) view.DrawAds(canvas, *ads, AdWordsFor(runtime));
}

}  // namespace app
