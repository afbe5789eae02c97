#include "render/canvas.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// The glow's falloff, sampled in rings: (1 - t)² looks like light, where a
// straight ramp looks like a cone.
constexpr float kGlowRings[] = {0.25f, 0.5f, 0.75f, 1.0f};

}  // namespace

Canvas::Canvas(platform::Gpu* gpu) : gpu_(gpu), software_(gpu && gpu->Software()) {}

void Canvas::SetTarget(glm::vec2 size) { size_ = size; }

platform::GpuVertex Canvas::MakeVertex(glm::vec2 pixel, Rgba colour) {
  platform::GpuVertex v;
  v.position = {pixel.x, pixel.y};
  v.colour = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
  v.uv = {0, 0};
  return v;
}

void Canvas::UseTexture(platform::GpuTexture* texture) {
  if (texture != texture_ && !indices_.empty()) Flush();
  texture_ = texture;
}

float Canvas::PixelRadius(const Xform& toPixels, glm::vec2 centre, glm::vec2 radii) const {
  if (MappedW(toPixels, centre) <= 0) return 0;
  const glm::vec2 c = Apply(toPixels, centre);
  float r = 0;
  for (const glm::vec2 offset : {glm::vec2(radii.x, 0), glm::vec2(0, radii.y)}) {
    if (MappedW(toPixels, centre + offset) > 0) r = std::max(r, glm::length(Apply(toPixels, centre + offset) - c));
  }
  return r;
}

void Canvas::EmitScratch(const Xform& toPixels, Rgba colour) {
  if (colour.a <= 0 || scratch_.indices.empty()) return;
  FindRim(scratch_, edgeScratch_);
  Emit(toPixels, scratch_, colour);
}

void Canvas::EmitScratchFan(const Xform& toPixels, Rgba colour) {
  if (colour.a <= 0 || scratch_.indices.empty()) return;
  if (!FanRim(scratch_)) FindRim(scratch_, edgeScratch_);
  Emit(toPixels, scratch_, colour);
}

namespace {

// Whether `toPixels` keeps angles (no perspective, the same stretch in x and
// y, turned or mirrored), and so the rotation part of it and its stretch.
bool KeepsAngles(const Xform& toPixels, glm::mat2& rotation, float& stretch) {
  if (toPixels[0][2] != 0 || toPixels[1][2] != 0 || !(toPixels[2][2] > 0)) return false;
  const float w = 1 / toPixels[2][2];
  const glm::vec2 x = glm::vec2(toPixels[0]) * w, y = glm::vec2(toPixels[1]) * w;
  const float xx = glm::dot(x, x), yy = glm::dot(y, y);
  if (!(xx > 0) || std::fabs(xx - yy) > 1e-4f * xx || std::fabs(glm::dot(x, y)) > 1e-4f * xx) return false;
  stretch = std::sqrt(xx);
  rotation = glm::mat2(x / stretch, y / stretch);
  return true;
}

}  // namespace

void Canvas::FillMesh(const Xform& toPixels, const TriMesh& mesh, Rgba colour) { Emit(toPixels, mesh, colour); }

void Canvas::Emit(const Xform& toPixels, const TriMesh& mesh, Rgba colour) {
  if (colour.a <= 0 || mesh.indices.empty()) return;
  UseTexture(nullptr);
  const platform::GpuColour c = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
  glm::mat2 rotation;
  float stretch = 0;
  // The worked-out rim holds while no edge is shorter on screen than the
  // pixel-space rim would take as an edge at all.
  if (!mesh.rimPoints.empty() && KeepsAngles(toPixels, rotation, stretch) && toPixels[2][2] > 1e-6f &&
      stretch * mesh.shortestRimEdge > 1e-4f) {
    EmitPrepared(toPixels, mesh, c, rotation);
    return;
  }
  const size_t base = vertices_.size();
  vertices_.resize(base + mesh.points.size());
  platform::GpuVertex* v = vertices_.data() + base;
  for (const glm::vec2& p : mesh.points) {
    const glm::vec3 q = toPixels * glm::vec3(p, 1.0f);
    if (!(q.z > 1e-6f)) {  // behind the camera: no sensible picture, so none at all
      vertices_.resize(base);
      return;
    }
    const float w = 1.0f / q.z;
    v->position = {q.x * w, q.y * w};
    v->colour = c;
    v->uv = {0, 0};
    ++v;
  }
  AddIndices(mesh.indices, base);
  AddRim(mesh, base, c);
}

void Canvas::EmitPrepared(const Xform& toPixels, const TriMesh& mesh, platform::GpuColour colour,
                          const glm::mat2& rotation) {
  // One pass over the points: each is mapped (the map keeps angles, so it
  // has no perspective to divide by), and a point on the rim is pulled in by
  // its offset, turned as the map turns, while its outer twin goes as far
  // out, in the rim's order after the points. The arithmetic is the general
  // path's, so the pixels are the same.
  const size_t base = vertices_.size(), n = mesh.points.size(), rims = mesh.rimPoints.size();
  vertices_.resize(base + n + rims);
  platform::GpuVertex* v = vertices_.data() + base;
  platform::GpuVertex* twin = v + n;
  platform::GpuColour clear = colour;
  clear.a = 0;
  const float w = 1.0f / toPixels[2][2];
  const glm::vec3 x = toPixels[0], y = toPixels[1], t = toPixels[2];
  size_t k = 0;
  size_t nextRim = rims ? static_cast<size_t>(mesh.rimPoints[0]) : n;
  for (size_t i = 0; i < n; ++i, ++v) {
    const glm::vec2 p = mesh.points[i];
    glm::vec2 q{(x.x * p.x + y.x * p.y + t.x) * w, (x.y * p.x + y.y * p.y + t.y) * w};
    if (i == nextRim) {
      const glm::vec2 offset = rotation * mesh.rimOffsets[k];
      twin->position = {q.x + offset.x, q.y + offset.y};
      twin->colour = clear;
      twin->uv = {0, 0};
      ++twin;
      q -= offset;
      nextRim = ++k < rims ? static_cast<size_t>(mesh.rimPoints[k]) : n;
    }
    v->position = {q.x, q.y};
    v->colour = colour;
    v->uv = {0, 0};
  }
  AddIndices(mesh.indices, base);
  AddIndices(mesh.rimIndices, base);
}

void Canvas::AddIndices(const std::vector<int>& indices, size_t base) {
  const size_t first = indices_.size();
  indices_.resize(first + indices.size());
  int* out = indices_.data() + first;
  const int offset = static_cast<int>(base);
  for (const int i : indices) *out++ = offset + i;
}

void Canvas::AddRim(const TriMesh& mesh, size_t base, platform::GpuColour colour) {
  if (mesh.rim.empty()) return;
  // Outward normals in pixels, summed per outline point: the point then moves
  // half a pixel in along their mean (the miter, lengthened at corners so
  // both edges move by the same amount, within a limit at sharp tips) and its
  // outer twin half a pixel out.
  const size_t n = mesh.points.size();
  rimNormals_.assign(n, glm::vec3(0));
  auto at = [&](int i) { return glm::vec2(vertices_[base + i].position.x, vertices_[base + i].position.y); };
  for (const RimEdge& e : mesh.rim) {
    const glm::vec2 a = at(e.a), d = at(e.b) - a;
    const float length = glm::length(d);
    if (!(length > 1e-4f)) continue;
    glm::vec2 normal = glm::vec2(-d.y, d.x) / length;
    if (glm::dot(normal, at(e.inside) - a) > 0) normal = -normal;
    rimNormals_[e.a] += glm::vec3(normal, 1);
    rimNormals_[e.b] += glm::vec3(normal, 1);
  }
  rimOuter_.assign(n, -1);
  platform::GpuColour clear = colour;
  clear.a = 0;
  for (size_t i = 0; i < n; ++i) {
    if (rimNormals_[i].z == 0) continue;
    const glm::vec2 offset = RimOffset(rimNormals_[i]);
    platform::GpuVertex& inner = vertices_[base + i];
    platform::GpuVertex outer = inner;
    inner.position.x -= offset.x;
    inner.position.y -= offset.y;
    outer.position.x += offset.x;
    outer.position.y += offset.y;
    outer.colour = clear;
    rimOuter_[i] = static_cast<int>(vertices_.size());
    vertices_.push_back(outer);
  }
  const int offset = static_cast<int>(base);
  for (const RimEdge& e : mesh.rim) {
    const int oa = rimOuter_[e.a], ob = rimOuter_[e.b];
    if (oa < 0 || ob < 0) continue;
    indices_.insert(indices_.end(), {offset + e.a, offset + e.b, ob, offset + e.a, ob, oa});
  }
}

void Canvas::FillTriangles(std::span<const glm::vec2> points, std::span<const Rgba> colours,
                           std::span<const int> indices) {
  FillTriangles(Xform(1.0f), points, colours, indices);
}

void Canvas::FillTriangles(const Xform& toPixels, std::span<const glm::vec2> points, std::span<const Rgba> colours,
                           std::span<const int> indices) {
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
    vertices_.push_back(MakeVertex(Apply(toPixels, points[i]), colours[i]));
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
  EmitScratch(toPixels, colour);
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
  AddEllipse(scratch_, centre, radii, CircleSegments(PixelRadius(toPixels, centre, radii)));
  EmitScratchFan(toPixels, colour);
}

void Canvas::FillRoundedBox(glm::vec2 lo, glm::vec2 hi, float cornerRadius, Rgba colour) {
  FillRoundedBox(Xform(1.0f), lo, hi, cornerRadius, colour);
}

void Canvas::FillRoundedBox(const Xform& toPixels, glm::vec2 lo, glm::vec2 hi, float cornerRadius, Rgba colour) {
  scratch_.Clear();
  const float r = PixelRadius(toPixels, (lo + hi) * 0.5f, {cornerRadius, cornerRadius});
  AddRoundedBox(scratch_, lo, hi, cornerRadius, CircleSegments(r));
  EmitScratchFan(toPixels, colour);
}

void Canvas::FillPolygon(std::span<const glm::vec2> outline, Rgba colour) {
  FillPolygon(Xform(1.0f), outline, colour);
}

void Canvas::FillPolygon(const Xform& toPixels, std::span<const glm::vec2> outline, Rgba colour) {
  scratch_.Clear();
  AddPolygon(scratch_, outline);
  EmitScratch(toPixels, colour);
}

void Canvas::Stroke(std::span<const glm::vec2> points, float width, Rgba colour, bool closed) {
  Stroke(Xform(1.0f), points, width, colour, closed);
}

void Canvas::Stroke(const Xform& toPixels, std::span<const glm::vec2> points, float width, Rgba colour,
                    bool closed) {
  if (points.empty()) return;
  scratch_.Clear();
  const float half = width * 0.5f;
  AddStroke(scratch_, points, width, closed, CircleSegments(PixelRadius(toPixels, points[0], {half, half})),
            strokeScratch_);
  EmitScratch(toPixels, colour);
}

void Canvas::StrokeMapped(const Xform& toPixels, std::span<const glm::vec2> points, float pixelWidth, Rgba colour,
                          bool closed) {
  pathScratch_.clear();
  for (const glm::vec2 q : points) {
    if (!(MappedW(toPixels, q) > 1e-6f)) return;
    pathScratch_.push_back(Apply(toPixels, q));
  }
  Stroke(pathScratch_, pixelWidth, colour, closed);
}

void Canvas::FillVerticalGradient(Rgba top, Rgba bottom) {
  // The sky goes on its own: a whole screen of it, opaque, is filled without
  // blending (Flush), the cheapest way for a phone's GPU.
  Flush();
  FillVerticalGradient({0, 0}, size_, top, bottom);
  Flush();
}

void Canvas::FillVerticalGradient(glm::vec2 lo, glm::vec2 hi, Rgba top, Rgba bottom) {
  const glm::vec2 points[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Rgba colours[] = {top, top, bottom, bottom};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  FillTriangles(points, colours, indices);
}

void Canvas::Glow(glm::vec2 centre, float radius, Rgba colour) { Glow(Xform(1.0f), centre, radius, colour); }

void Canvas::Glow(const Xform& toPixels, glm::vec2 centre, float radius, Rgba colour) {
  if (colour.a <= 0 || !(radius > 0)) return;
  const int segments = CircleSegments(PixelRadius(toPixels, centre, {radius, radius}));
  scratch_.Clear();
  std::vector<glm::vec2>& points = scratch_.points;
  std::vector<Rgba>& colours = glowColours_;
  colours.clear();
  points.push_back(centre);
  colours.push_back(colour);
  for (const float t : kGlowRings) {
    const float fade = (1 - t) * (1 - t);
    TriMesh& ring = glowRing_;
    ring.Clear();
    AddEllipse(ring, centre, {radius * t, radius * t}, segments);
    points.insert(points.end(), ring.points.begin(), ring.points.end());
    colours.insert(colours.end(), ring.points.size(), WithAlpha(colour, colour.a * fade));
  }
  std::vector<int>& indices = scratch_.indices;
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    indices.insert(indices.end(), {0, 1 + i, 1 + j});
    for (int r = 0; r + 1 < static_cast<int>(std::size(kGlowRings)); ++r) {
      const int inner = 1 + r * segments, outer = inner + segments;
      indices.insert(indices.end(), {inner + i, outer + i, outer + j, inner + i, outer + j, inner + j});
    }
  }
  FillTriangles(toPixels, points, colours, indices);
}

void Canvas::TexturedQuad(platform::GpuTexture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                          Rgba colour) {
  if (colour.a <= 0) return;
  UseTexture(texture);
  const int base = static_cast<int>(vertices_.size());
  const glm::vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const glm::vec2 uvs[] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
  for (int i = 0; i < 4; ++i) {
    platform::GpuVertex v = MakeVertex(corners[i], colour);
    v.uv = {uvs[i].x, uvs[i].y};
    vertices_.push_back(v);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

const std::vector<int>& Canvas::ApartForSoftware(size_t first, size_t last) {
  // SDL's software renderer draws two triangles in a row that make an
  // axis-aligned box of one colour as a filled rectangle, cut down to whole
  // pixels: a box from x = 10.5 to 30 would lose its last column. An empty
  // triangle after each one keeps every pair apart; it costs next to nothing.
  softwareIndices_.clear();
  for (size_t t = first; t < last; ++t) {
    const size_t i = 3 * t;
    softwareIndices_.insert(softwareIndices_.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
    softwareIndices_.insert(softwareIndices_.end(), 3, indices_[i]);
  }
  return softwareIndices_;
}

void Canvas::FlushSoftware() {
  // SDL's software renderer blends a triangle through a scratch surface the
  // size of its bounding box, allocated, cleared and blended whole for each
  // triangle: a large shape's triangles cost their boxes' area several
  // times over. Opaque triangles (every corner at full alpha; most of a
  // frame's area) are the same drawn without blending, straight into the
  // target. Textured batches and added light keep their blending.
  const size_t triangles = indices_.size() / 3;
  const bool mayCopy = texture_ == nullptr && blend_ == Blend::Over;
  const auto opaque = [&](size_t t) {
    if (!mayCopy) return false;
    for (size_t k = 0; k < 3; ++k) {
      if (vertices_[static_cast<size_t>(indices_[3 * t + k])].colour.a != 255) return false;
    }
    return true;
  };
  for (size_t first = 0; first < triangles;) {
    const bool copy = opaque(first);
    size_t last = first + 1;
    while (last < triangles && opaque(last) == copy) ++last;
    gpu_->DrawTriangles(texture_, copy ? platform::GpuBlend::Copy : DeviceBlend(), vertices_,
                        ApartForSoftware(first, last));
    first = last;
  }
}

bool Canvas::AllOpaque() const {
  if (texture_ || blend_ != Blend::Over) return false;
  for (const platform::GpuVertex& v : vertices_) {
    if (v.colour.a != 255) return false;
  }
  return true;
}

void Canvas::SetBlend(Blend blend) {
  if (blend == blend_) return;
  Flush();
  blend_ = blend;
}

void Canvas::SetClip(glm::vec2 lo, glm::vec2 hi) {
  Flush();
  const glm::vec2 a = glm::floor(lo), b = glm::ceil(hi);
  if (gpu_)
    gpu_->SetClip({static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                   static_cast<int>(b.y - a.y)});
}

void Canvas::ClearClip() {
  Flush();
  if (gpu_) gpu_->ClearClip();
}

void Canvas::Flush() {
  if (!indices_.empty()) {
    if (software_) {
      FlushSoftware();
    } else if (gpu_) {
      gpu_->DrawTriangles(texture_, AllOpaque() ? platform::GpuBlend::Copy : DeviceBlend(), vertices_, indices_);
    }
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    stats_.triangles += static_cast<int>(indices_.size() / 3);
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace render
