#include "render/scene_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/data_error.h"
#include "engine/log.h"
#include "render/ad_overlay.h"
#include "render/shape_draw.h"

namespace render {
namespace {

constexpr Rgba kMissingShape{1, 0, 1, 1};
constexpr float kMissingShapeHalf = 0.25f;  // world units
// A point light at intensity 1 adds this much of its colour at its centre.
constexpr float kGlowAlpha = 0.3f;

// A well-mixed 32-bit number from a burst's seed and a dot's index, so every
// burst scatters its own way and the same burst the same way every frame.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t i) {
  std::uint32_t x = seed ^ (i * 0x9e3779b9u);
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

float Unit(std::uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24); }

glm::vec2 ToPixel(const glm::mat4& worldToPixel, engine::Vec3 p) {
  const glm::vec4 q = worldToPixel * glm::vec4(p, 1.0f);
  return glm::vec2(q) / q.w;
}

HAlign HorizontalOf(engine::Text::Align align) {
  switch (align) {
    case engine::Text::Align::Left:
      return HAlign::Left;
    case engine::Text::Align::Right:
      return HAlign::Right;
    case engine::Text::Align::Center:
      break;
  }
  return HAlign::Centre;
}

// Relative luminance of a colour (sRGB channels made linear), as contrast is measured.
float Luminance(const Rgba& c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Every UI text is ringed in a colour far from its own, so it reads over
// any sky, sprite or button behind it: light texts get a deep navy ring,
// dark texts a white one.
Rgba OutlineFor(const Rgba& text) {
  return Luminance(text) > 0.18f ? Rgba{0.02f, 0.04f, 0.1f, text.a} : Rgba{1, 1, 1, text.a};
}

// The ring's width grows with the text, in the half pixels its atlases keep.
float OutlineWidthFor(float size) { return std::round(2 * std::max(2.0f, 0.08f * size)) * 0.5f; }

float HalfHeight(const engine::DrawList& list) { return std::max(list.orthographicSize, 1e-4f); }

float PixelsPerUnit(const engine::DrawList& list, glm::vec2 size) { return size.y / (2 * HalfHeight(list)); }

}  // namespace

glm::mat4 WorldToPixel(const engine::DrawList& list, glm::vec2 size) {
  const float halfHeight = HalfHeight(list);
  const float halfWidth = halfHeight * size.x / std::max(size.y, 1.0f);
  const engine::Vec3 eye = list.cameraPosition;
  // Orthographic: x and y scaled into -1..1 about the eye; depth kept (and
  // irrelevant to where things land), w always 1.
  glm::mat4 projection(1.0f);
  projection[0][0] = 1 / halfWidth;
  projection[1][1] = 1 / halfHeight;
  projection[2][2] = 1e-3f;
  projection[3] = glm::vec4(-eye.x / halfWidth, -eye.y / halfHeight, -eye.z * 1e-3f, 1);
  return PixelFromNdc(size.x, size.y) * projection;
}

glm::mat4 ViewToPixel(const engine::ViewItem& view, float canvasHeight) {
  const float pixelsPerUnit = engine::ViewPixelsPerUnit(view);
  const engine::Vec2 centre = view.rect.Center();
  // Canvas y runs down from the top; the rect's y up from the bottom.
  glm::mat4 m(1.0f);
  m[0][0] = pixelsPerUnit;
  m[1][1] = -pixelsPerUnit;
  m[2][2] = 1e-3f;
  m[3] = glm::vec4(centre.x - view.center.x * pixelsPerUnit, canvasHeight - centre.y + view.center.y * pixelsPerUnit,
                   -view.center.z * 1e-3f, 1);
  return m;
}

ShapeLibrary LoadGameShapes(const std::string& assetDir) {
  try {
    return LoadShapeFolder(assetDir + "/shapes");
  } catch (const std::runtime_error& e) {
    throw engine::DataError(e.what());
  }
}

SceneView::SceneView(platform::Gpu& gpu, ShapeLibrary shapes, engine::Log& log)
    : shapes_(std::move(shapes)), log_(&log), text_(gpu) {
  regular_ = text_.LoadFont(kRegularFontPath);
  bold_ = text_.LoadFont(kBoldFontPath);
  condensed_ = text_.LoadFont(kCondensedFontPath);
}

Rgba SceneView::Background(const engine::DrawList& list) {
  return list.hasSky ? ToRgba(list.skyBottom) : ToRgba(list.background);
}

bool SceneView::CoversScreen(const engine::DrawList& list) {
  return list.hasSky && ToRgba(list.skyTop).a >= 1 && ToRgba(list.skyBottom).a >= 1;
}

void SceneView::Draw(Canvas& canvas, const engine::DrawList& list) {
  DrawWorld(canvas, list);
  DrawUi(canvas, list);
}

void SceneView::DrawWorld(Canvas& canvas, const engine::DrawList& list) {
  if (list.hasSky) canvas.FillVerticalGradient(ToRgba(list.skyTop), ToRgba(list.skyBottom));
  DrawWorldOf(canvas, list, {WorldToPixel(list, canvas.Size()), PixelsPerUnit(list, canvas.Size()), 0});
}

void SceneView::DrawWorldOf(Canvas& canvas, const engine::DrawList& list, const Eye& eye) {
  DrawGlows(canvas, list, eye);
  DrawShapes(canvas, list, eye);
  DrawParticles(canvas, list, eye);
}

void SceneView::DrawView(Canvas& canvas, const engine::DrawList& list, const engine::UiItem& item) {
  if (item.view < 1 || item.view > static_cast<int>(list.views.size())) return;
  const engine::ViewItem& view = list.views[static_cast<std::size_t>(item.view) - 1];
  const float height = canvas.Size().y;
  canvas.SetClip({view.rect.min.x, height - view.rect.max.y}, {view.rect.max.x, height - view.rect.min.y});
  DrawWorldOf(canvas, list, {ViewToPixel(view, height), engine::ViewPixelsPerUnit(view), item.view});
  canvas.ClearClip();
}

void SceneView::DrawGlows(Canvas& canvas, const engine::DrawList& list, const Eye& eye) {
  if (list.glows.empty()) return;
  // Light brightens what is behind it and never greys it.
  canvas.SetBlend(Canvas::Blend::Add);
  for (const engine::GlowItem& g : list.glows) {
    if (g.view != eye.view) continue;
    const float alpha = std::clamp(kGlowAlpha * g.intensity, 0.0f, 0.8f);
    canvas.Glow(ToPixel(eye.worldToPixel, g.position), g.radius * eye.pixelsPerUnit, WithAlpha(ToRgba(g.color), alpha));
  }
  canvas.SetBlend(Canvas::Blend::Over);
}

void SceneView::DrawShapes(Canvas& canvas, const engine::DrawList& list, const Eye& eye) {
  const Rgba light = ToRgba(list.lightTint);
  for (const engine::WorldItem& item : list.world) {
    if (item.view != eye.view) continue;
    if (const Shape* shape = Find(*item.shape)) {
      static_assert(engine::kMaterialSlots == kShapeMaterialSlots, "one colour per slot a shape may name");
      Rgba slots[engine::kMaterialSlots];
      for (int i = 0; i < engine::kMaterialSlots; ++i) slots[i] = ToRgba(item.tints[static_cast<std::size_t>(i)]);
      DrawShape(canvas, meshes_, *shape, item.world, eye.worldToPixel, ToRgba(item.tint), light, slots);
    } else {
      const Xform plane = PlaneToPixels(eye.worldToPixel, item.world, 0);
      canvas.FillRoundedBox(plane, glm::vec2(-kMissingShapeHalf), glm::vec2(kMissingShapeHalf), 0, kMissingShape);
    }
  }
}

void SceneView::DrawParticles(Canvas& canvas, const engine::DrawList& list, const Eye& eye) {
  const Rgba light = WithAlpha(ToRgba(list.lightTint), 1);
  for (const engine::ParticleItem& p : list.particles) {
    if (p.view != eye.view) continue;
    if (p.duration <= 0 || p.age < 0 || p.age > p.duration) continue;
    const float t = p.age / p.duration;
    // The dots fly out fast and slow down, shrinking and fading as they go.
    const float travel = p.speed * p.age * (1 - 0.5f * t);
    const float radius = 0.5f * p.size * (1 - 0.6f * t) * eye.pixelsPerUnit;
    const Rgba colour = WithAlpha(ToRgba(p.color) * light, p.color.a * (1 - t));
    for (int i = 0; i < p.count; ++i) {
      const std::uint32_t bits = Mix(p.seed, static_cast<std::uint32_t>(i));
      const float angle = 6.2831853f * Unit(bits);
      const float reach = 0.45f + 0.55f * Unit(Mix(bits, 0x5bd1e995u));
      const engine::Vec3 at = p.origin + engine::Vec3(std::cos(angle), std::sin(angle), 0) * (travel * reach);
      canvas.FillCircle(ToPixel(eye.worldToPixel, at), radius, colour);
    }
  }
}

void SceneView::DrawUi(Canvas& canvas, const engine::DrawList& list) {
  text_.NextFrame();  // the UI is drawn once a frame, and every text of the frame after it
  const glm::vec2 screen = canvas.Size();
  for (const engine::UiItem& item : list.ui) {
    // Rects are y up from the bottom; the canvas is y down from the top.
    const glm::vec2 lo{item.rect.min.x, screen.y - item.rect.max.y};
    const glm::vec2 hi{item.rect.max.x, screen.y - item.rect.min.y};
    const Rgba colour = ToRgba(item.color);
    if (item.kind != engine::UiItem::Kind::View && colour.a <= 0) continue;  // an effect's overlay at rest
    if (item.kind == engine::UiItem::Kind::View) {
      DrawView(canvas, list, item);
    } else if (item.kind == engine::UiItem::Kind::Text) {
      TextStyle style;
      style.font = FontFor(*item.font);
      style.colour = colour;
      style.halign = HorizontalOf(item.align);
      const FittedText& fitted = Fit(*item.text, style.font, item.fontSize, hi - lo);
      style.size = fitted.size;
      style.outline = OutlineFor(colour);
      style.outlineWidth = OutlineWidthFor(fitted.size);
      text_.Draw(canvas, fitted.text, lo, hi, style);
    } else if (item.sprite->empty()) {
      // Plain boxes get soft corners, except backdrops that reach the screen's edges.
      const glm::vec2 size = hi - lo;
      const bool backdrop = size.x >= screen.x - 1 || size.y >= screen.y - 1;
      canvas.FillRoundedBox(lo, hi, backdrop ? 0 : 0.08f * std::min(size.x, size.y), colour);
    } else if (const Shape* shape = Find(*item.sprite)) {
      DrawShapeInBox(canvas, *shape, SpriteFrame(*shape), lo, hi, colour);
    } else {
      const glm::vec2 centre = (lo + hi) * 0.5f, half = glm::vec2(0.25f * std::min(hi.x - lo.x, hi.y - lo.y));
      canvas.FillRoundedBox(centre - half, centre + half, 0, kMissingShape);
    }
  }
}

void SceneView::DrawAds(Canvas& canvas, const engine::AdService& ads, const AdWords& words) {
  DrawAdOverlay(canvas, text_, {regular_, bold_}, ads, words);
}

void SceneView::DrawTurnScreen(Canvas& canvas, const engine::DrawList& list, const TurnWords& words) {
  const Rgba top = list.hasSky ? ToRgba(list.skyTop) : kTurnScreenSkyTop;
  const Rgba bottom = list.hasSky ? ToRgba(list.skyBottom) : kTurnScreenSkyBottom;
  render::DrawTurnScreen(canvas, text_, {regular_, bold_}, FindShape(shapes_, "fish"), top, bottom, words);
}

const Shape* SceneView::Find(const std::string& name) {
  if (const Shape* shape = FindShape(shapes_, name)) return shape;
  if (missing_.insert(name).second) log_->Write("scene view: there is no shape \"" + name + "\"; drawing a magenta box");
  return nullptr;
}

const ShapeBounds& SceneView::SpriteFrame(const Shape& shape) {
  auto found = bounds_.find(&shape);
  if (found == bounds_.end()) {
    // An icon's frame is the 1 by 1 box round its pivot, so a small mark
    // keeps its margin instead of being blown up to the rect's edges;
    // larger sprites (buttons, panels) fill the rect with their own outline.
    ShapeBounds frame = BoundsOf(shape);
    frame.min = glm::min(frame.min, glm::vec2(-0.5f));
    frame.max = glm::max(frame.max, glm::vec2(0.5f));
    found = bounds_.emplace(&shape, frame).first;
  }
  return found->second;
}

const FittedText& SceneView::FitUiText(const engine::UiItem& item) {
  return Fit(*item.text, FontFor(*item.font), item.fontSize, item.rect.Size());
}

const FittedText& SceneView::Fit(const std::string& text, FontId font, float size, glm::vec2 box) {
  auto found = fits_.find(FitOrder::View{text, font, size, box});
  if (found == fits_.end()) {
    if (fits_.size() > 4096) fits_.clear();  // texts that change every frame (counters) come and go
    found = fits_.emplace(FitKey{text, font, size, box}, FitText(text_, font, text, size, box)).first;
  }
  return found->second;
}

FontId SceneView::FontFor(const std::string& name) const {
  if (name.find("condensed") != std::string::npos) return condensed_;
  return name.find("bold") != std::string::npos ? bold_ : regular_;
}

}  // namespace render
