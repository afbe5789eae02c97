#pragma once
// Draws one frame of the game from the plain data the engine gathers for it
// (engine::DrawList), bottom to top:
//
//   sky gradient (or the camera's background colour)
//   glows of the point lights, so the light round the fish is a halo behind it
//   world shapes, back to front, seen by the side-view camera
//   particle bursts
//   UI images and texts, in their screen rects; a camera view's rect gets
//   the glows, shapes and particles of its window of the world, clipped
//
// The world is orthographic, looking along +z with x right and y up, centred
// on the list's camera; each shape is placed with its object's full world
// matrix, so an object turned about x or y foreshortens.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/draw_list.h"
#include "render/ad_overlay.h"
#include "render/canvas.h"
#include "render/rgba.h"
#include "render/shape.h"
#include "render/shape_meshes.h"
#include "render/text.h"
#include "render/text_fit.h"
#include "render/turn_screen.h"

namespace engine {
class AdService;
class Log;
}  // namespace engine

namespace render {

inline Rgba ToRgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// World point to canvas pixels (y down) for the list's camera on a canvas of
// `size`; the same place engine::WorldToScreen gives, flipped to y down.
glm::mat4 WorldToPixel(const engine::DrawList& list, glm::vec2 size);
// World point to canvas pixels (y down) seen through a camera view, on a
// canvas of height `canvasHeight`.
glm::mat4 ViewToPixel(const engine::ViewItem& view, float canvasHeight);

// Every shape file in `assetDir`/shapes. A broken file is an engine::DataError
// naming the file, the shape and the primitive.
ShapeLibrary LoadGameShapes(const std::string& assetDir);

class SceneView {
 public:
  // A frame may name a shape that is not in `shapes`: it is drawn as a small
  // magenta box and named in `log` once. Throws std::runtime_error when the
  // fonts are missing.
  SceneView(platform::Gpu& gpu, ShapeLibrary shapes, engine::Log& log);

  // The colour to start the frame with (under the sky, if there is one).
  static Rgba Background(const engine::DrawList& list);
  // Whether the list's first drawing (an opaque sky) covers the whole
  // screen, so the frame need not be cleared under it.
  static bool CoversScreen(const engine::DrawList& list);

  // Draws the whole list onto a canvas the size of the runtime's screen:
  // the world (sky, glows, shapes, particles), then the UI over it.
  void Draw(Canvas& canvas, const engine::DrawList& list);
  void DrawWorld(Canvas& canvas, const engine::DrawList& list);
  void DrawUi(Canvas& canvas, const engine::DrawList& list);

  // The ad service's full-screen card and banner strip, over everything.
  void DrawAds(Canvas& canvas, const engine::AdService& ads, const AdWords& words);
  // The screen of a phone held on its side (render/turn_screen.h), in
  // place of everything, under the list's sky.
  void DrawTurnScreen(Canvas& canvas, const engine::DrawList& list, const TurnWords& words);

  // How a UI text item is drawn: wrapped and, if it must be, made smaller
  // to stay inside its rect.
  const FittedText& FitUiText(const engine::UiItem& item);

  const ShapeLibrary& Shapes() const { return shapes_; }
  const TextRenderer& Text() const { return text_; }
  const std::set<std::string, std::less<>>& MissingShapes() const { return missing_; }

 private:
  // Where one view (0: the main camera) puts the world on the canvas.
  struct Eye {
    glm::mat4 worldToPixel;
    float pixelsPerUnit;
    int view;
  };
  void DrawWorldOf(Canvas& canvas, const engine::DrawList& list, const Eye& eye);
  void DrawView(Canvas& canvas, const engine::DrawList& list, const engine::UiItem& item);
  void DrawShapes(Canvas& canvas, const engine::DrawList& list, const Eye& eye);
  void DrawGlows(Canvas& canvas, const engine::DrawList& list, const Eye& eye);
  void DrawParticles(Canvas& canvas, const engine::DrawList& list, const Eye& eye);
  // nullptr (after logging the name once) for a shape that is not there.
  const Shape* Find(const std::string& name);
  // The box a UI sprite is fitted to its rect by.
  const ShapeBounds& SpriteFrame(const Shape& shape);
  FontId FontFor(const std::string& name) const;
  // The text wrapped and sized to its box, remembered between frames.
  const FittedText& Fit(const std::string& text, FontId font, float size, glm::vec2 box);

  ShapeLibrary shapes_;
  ShapeMeshes meshes_;  // of shapes_
  engine::Log* log_;
  TextRenderer text_;
  FontId regular_ = 0;
  FontId condensed_ = 0;
  // Fitted texts by what they depend on; found from a view of the text, so
  // a frame that draws the same texts makes no key strings.
  struct FitKey {
    std::string text;
    FontId font;
    float size;
    glm::vec2 box;
  };
  struct FitOrder {
    using is_transparent = void;
    struct View {
      std::string_view text;
      FontId font;
      float size;
      glm::vec2 box;
    };
    static View Of(const FitKey& k) { return {k.text, k.font, k.size, k.box}; }
    static View Of(const View& v) { return v; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const View x = Of(a), y = Of(b);
      if (x.font != y.font) return x.font < y.font;
      if (x.size != y.size) return x.size < y.size;
      if (x.box.x != y.box.x) return x.box.x < y.box.x;
      if (x.box.y != y.box.y) return x.box.y < y.box.y;
      return x.text < y.text;
    }
  };
  std::map<FitKey, FittedText, FitOrder> fits_;
  FontId bold_ = 0;
  std::set<std::string, std::less<>> missing_;
  std::unordered_map<const Shape*, ShapeBounds> bounds_;
};

}  // namespace render
