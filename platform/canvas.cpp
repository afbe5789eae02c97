/*
 * Gathers triangles into one batch, `vertices_` and `indices_`, which Flush sends to SDL in a
 * single SDL_RenderGeometry call. Single-colour shapes are built in `scratch_`, then mapped,
 * scaled to target pixels and appended by Emit; triangles with a colour per corner and textured
 * quads are appended directly. A batch has one texture, one blend and one clip, so a change of
 * these flushes first. Whatever is still batched needs a final Flush to be drawn.
 */
#include "platform/canvas.h"

#include <algorithm>

namespace platform {
namespace {

// The glow's falloff, sampled in rings: (1 - t)² looks like light, where a
// straight ramp looks like a cone.
constexpr float kGlowRings[] = {0.25f, 0.5f, 0.75f, 1.0f};

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer) {}

// Batched vertices already have the scale worked in, so a new one affects only what is added
// afterwards. A zero, negative or NaN scale becomes 1.
void Canvas::SetTarget(glm::vec2 size, float pixelScale) {
  size_ = size;
  pixelScale_ = pixelScale > 0 ? pixelScale : 1;
}

SDL_Vertex Canvas::MakeVertex(glm::vec2 targetPixel, Rgba colour) const {
  SDL_Vertex v;
  v.position = {targetPixel.x, targetPixel.y};
  v.color = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
  v.tex_coord = {0, 0};
  return v;
}

void Canvas::UseTexture(SDL_Texture* texture) {
  // Flush draws with `texture_`, so the old batch must go out before the pointer is replaced.
  if (texture != texture_ && !indices_.empty()) Flush();
  texture_ = texture;
}

// Gives the size from which the shapes choose their segment count: the ends of both radii are
// mapped, and the longer distance from the mapped centre wins. With an identity map, radii {3, 5}
// and a pixel scale of 2, that is 5 * 2 = 10. A centre whose w is not positive gives 0.
float Canvas::TargetRadius(const Xform& toPixels, glm::vec2 centre, glm::vec2 radii) const {
  if (MappedW(toPixels, centre) <= 0) return 0;
  const glm::vec2 c = Apply(toPixels, centre);
  float r = 0;
  for (const glm::vec2 offset : {glm::vec2(radii.x, 0), glm::vec2(0, radii.y)}) {
    if (MappedW(toPixels, centre + offset) > 0) r = std::max(r, glm::length(Apply(toPixels, centre + offset) - c));
  }
  return r * pixelScale_;
}

// Appends the shape in `scratch_` whole or not at all. The early return comes before UseTexture,
// so an invisible or empty shape does not break up a textured batch.
void Canvas::Emit(const Xform& toPixels, Rgba colour) {
  if (colour.a <= 0 || scratch_.indices.empty()) return;
  UseTexture(nullptr);
  // Read only after UseTexture, whose flush may have emptied the batch.
  const size_t base = vertices_.size();
  const SDL_Color c = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
  vertices_.resize(base + scratch_.points.size());
  SDL_Vertex* v = vertices_.data() + base;
  // The pixel scale folded into the map: one matrix product per point.
  const Xform toTarget = Scale2D({pixelScale_, pixelScale_}) * toPixels;
  for (const glm::vec2& p : scratch_.points) {
    const glm::vec3 q = toTarget * glm::vec3(p, 1.0f);
    // The negated test also catches NaN. No indices have been added yet, so cutting the vertices
    // back to `base` leaves the batch as it was.
    if (!(q.z > 1e-6f)) {  // behind the camera: no sensible picture, so none at all
      vertices_.resize(base);
      return;
    }
    const float w = 1.0f / q.z;
    v->position = {q.x * w, q.y * w};
    v->color = c;
    v->tex_coord = {0, 0};
    ++v;
  }
  const size_t first = indices_.size();
  indices_.resize(first + scratch_.indices.size());
  int* out = indices_.data() + first;
  const int offset = static_cast<int>(base);
  // Shape indices count from 0, batch indices from the batch's first vertex: with 10 vertices
  // already there, triangle 0, 1, 2 becomes 10, 11, 12.
  for (const int i : scratch_.indices) *out++ = offset + i;
}

void Canvas::FillTriangles(std::span<const glm::vec2> points, std::span<const Rgba> colours,
                           std::span<const int> indices) {
  FillTriangles(Xform(1.0f), points, colours, indices);
}

void Canvas::FillTriangles(const Xform& toPixels, std::span<const glm::vec2> points, std::span<const Rgba> colours,
                           std::span<const int> indices) {
  // Sizes and indices are checked before the batch is touched, so a mismatch draws nothing and
  // changes nothing; an index out of range would point outside this shape's vertices.
  if (colours.size() != points.size() || indices.size() % 3 != 0) return;
  const int n = static_cast<int>(points.size());
  for (const int i : indices) {
    if (i < 0 || i >= n) return;
  }
  UseTexture(nullptr);
  const size_t base = vertices_.size();
  for (int i = 0; i < n; ++i) {
    if (!(MappedW(toPixels, points[i]) > 1e-6f)) {
      vertices_.resize(base);
      return;
    }
    vertices_.push_back(MakeVertex(Apply(toPixels, points[i]) * pixelScale_, colours[i]));
  }
  const int offset = static_cast<int>(base);
  for (const int i : indices) indices_.push_back(offset + i);
}

void Canvas::FillTriangles(const Xform& toPixels, std::span<const glm::vec2> points, std::span<const int> indices,
                           Rgba colour) {
  const int n = static_cast<int>(points.size());
  if (indices.size() % 3 != 0) return;
  for (const int i : indices) {
    if (i < 0 || i >= n) return;
  }
  scratch_.Clear();
  scratch_.points.assign(points.begin(), points.end());
  scratch_.indices.assign(indices.begin(), indices.end());
  Emit(toPixels, colour);
}

void Canvas::FillCircle(glm::vec2 centre, float radius, Rgba colour) {
  FillEllipse(Xform(1.0f), centre, {radius, radius}, colour);
}

void Canvas::FillCircle(const Xform& toPixels, glm::vec2 centre, float radius, Rgba colour) {
  FillEllipse(toPixels, centre, {radius, radius}, colour);
}

void Canvas::FillEllipse(glm::vec2 centre, glm::vec2 radii, Rgba colour) {
  FillEllipse(Xform(1.0f), centre, radii, colour);
}

void Canvas::FillEllipse(const Xform& toPixels, glm::vec2 centre, glm::vec2 radii, Rgba colour) {
  scratch_.Clear();
  AddEllipse(scratch_, centre, radii, CircleSegments(TargetRadius(toPixels, centre, radii)));
  Emit(toPixels, colour);
}

void Canvas::FillRoundedBox(glm::vec2 lo, glm::vec2 hi, float cornerRadius, Rgba colour) {
  FillRoundedBox(Xform(1.0f), lo, hi, cornerRadius, colour);
}

void Canvas::FillRoundedBox(const Xform& toPixels, glm::vec2 lo, glm::vec2 hi, float cornerRadius, Rgba colour) {
  scratch_.Clear();
  const float r = TargetRadius(toPixels, (lo + hi) * 0.5f, {cornerRadius, cornerRadius});
  AddRoundedBox(scratch_, lo, hi, cornerRadius, CircleSegments(r));
  Emit(toPixels, colour);
}

void Canvas::FillPolygon(std::span<const glm::vec2> outline, Rgba colour) {
  FillPolygon(Xform(1.0f), outline, colour);
}

void Canvas::FillPolygon(const Xform& toPixels, std::span<const glm::vec2> outline, Rgba colour) {
  scratch_.Clear();
  AddPolygon(scratch_, outline);
  Emit(toPixels, colour);
}

void Canvas::Stroke(std::span<const glm::vec2> points, float width, Rgba colour, bool closed) {
  Stroke(Xform(1.0f), points, width, colour, closed);
}

void Canvas::Stroke(const Xform& toPixels, std::span<const glm::vec2> points, float width, Rgba colour,
                    bool closed) {
  if (points.empty()) return;
  scratch_.Clear();
  const float half = width * 0.5f;
  // The segment count comes from half the width at the first point and holds for the whole line.
  AddStroke(scratch_, points, width, closed, CircleSegments(TargetRadius(toPixels, points[0], {half, half})));
  Emit(toPixels, colour);
}

void Canvas::FillVerticalGradient(Rgba top, Rgba bottom) { FillVerticalGradient({0, 0}, size_, top, bottom); }

void Canvas::FillVerticalGradient(glm::vec2 lo, glm::vec2 hi, Rgba top, Rgba bottom) {
  const glm::vec2 points[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Rgba colours[] = {top, top, bottom, bottom};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  FillTriangles(points, colours, indices);
}

void Canvas::Glow(glm::vec2 centre, float radius, Rgba colour) { Glow(Xform(1.0f), centre, radius, colour); }

// Puts a centre point in full colour inside rings at a quarter, half, three quarters and all of
// the radius. With alpha 0.8 the rings get 0.45, 0.2, 0.05 and 0, so the rim fades out completely.
void Canvas::Glow(const Xform& toPixels, glm::vec2 centre, float radius, Rgba colour) {
  if (colour.a <= 0 || !(radius > 0)) return;
  const int segments = CircleSegments(TargetRadius(toPixels, centre, {radius, radius}));
  scratch_.Clear();
  std::vector<glm::vec2>& points = scratch_.points;
  std::vector<Rgba> colours;
  colours.reserve(1 + segments * std::size(kGlowRings));
  points.push_back(centre);
  colours.push_back(colour);
  for (const float t : kGlowRings) {
    const float fade = (1 - t) * (1 - t);
    TriMesh ring;
    // The index arithmetic below needs exactly `segments` points from each ring and no centre
    // point, since ring r starts at 1 + r * segments.
    AddEllipse(ring, centre, {radius * t, radius * t}, segments);
    points.insert(points.end(), ring.points.begin(), ring.points.end());
    colours.insert(colours.end(), ring.points.size(), WithAlpha(colour, colour.a * fade));
  }
  std::vector<int>& indices = scratch_.indices;
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    indices.insert(indices.end(), {0, 1 + i, 1 + j});
    for (int r = 0; r + 1 < static_cast<int>(std::size(kGlowRings)); ++r) {
      // With 16 segments and r = 1, inner is 17 and outer 33. Each step i joins the two rings by
      // two triangles, and j wraps the last step back to the first point.
      const int inner = 1 + r * segments, outer = inner + segments;
      indices.insert(indices.end(), {inner + i, outer + i, outer + j, inner + i, outer + j, inner + j});
    }
  }
  FillTriangles(toPixels, points, colours, indices);
}

// The batch keeps only the texture pointer, so the texture has to stay alive until the batch is
// flushed.
void Canvas::TexturedQuad(SDL_Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                          Rgba colour) {
  if (colour.a <= 0) return;
  UseTexture(texture);
  const int base = static_cast<int>(vertices_.size());
  const glm::vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const glm::vec2 uvs[] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex v = MakeVertex(corners[i] * pixelScale_, colour);
    v.tex_coord = {uvs[i].x, uvs[i].y};
    vertices_.push_back(v);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Canvas::SetBlend(Blend blend) {
  if (blend == blend_) return;
  Flush();
  blend_ = blend;
}

// Rounds outwards so that pixels partly inside the box stay visible: at a scale of 1.5, x from 3
// to 7 maps to 4.5 and 10.5, giving 4 to 11. Flushing first keeps earlier triangles under the old
// clip.
void Canvas::SetClip(glm::vec2 lo, glm::vec2 hi) {
  Flush();
  const glm::vec2 a = glm::floor(lo * pixelScale_), b = glm::ceil(hi * pixelScale_);
  const SDL_Rect clip{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                      static_cast<int>(b.y - a.y)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Canvas::ClearClip() {
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Canvas::Flush() {
  if (!indices_.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, blend_ == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    stats_.triangles += static_cast<int>(indices_.size() / 3);
  }
  // Cleared even when nothing was drawn, so vertices left without triangles are not carried into
  // the next batch.
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform
