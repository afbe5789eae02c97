/*
 * Keeps triangles for each primitive and scale step. For gets the step from StepFor and looks it
 * up with the primitive's address; on a miss it tessellates, finds the rim and prepares it, in
 * that order, as each stage reads the one before. Kept meshes are not rebuilt, so a primitive must
 * not change once drawn.
 */
#include "render/shape_meshes.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kStepsPerOctave = 4;

// Steps that are all the same to a primitive without curves.
constexpr int kAnySize = 0;

// At 100 pixels a unit, log2 is 6.64, times 4 is 26.6, so step 27, which LargestScale turns back
// into about 117.
int StepOf(float pixelsPerUnit) {
  // Negated so that NaN lands here too. Scales just above the bound give about -80, so -1000 stays
  // apart from them.
  if (!(pixelsPerUnit > 1e-6f)) return -1000;
  return static_cast<int>(std::lround(std::log2(pixelsPerUnit) * kStepsPerOctave));
}

// The largest scale of a step, so curves get enough segments for all of it.
float LargestScale(int step) { return std::exp2((static_cast<float>(step) + 0.5f) / kStepsPerOctave); }

bool HasCurves(const ShapePrimitive& p) {
  return p.kind != PrimitiveKind::Polygon && !(p.kind == PrimitiveKind::Box && p.cornerRadius <= 0);
}

// Moves every point in the mesh, so it must hold this one primitive alone, built about the origin.
void Place(TriMesh& mesh, glm::vec2 centre, float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  for (glm::vec2& q : mesh.points) q = centre + glm::vec2(q.x * c - q.y * s, q.x * s + q.y * c);
}

void Tessellate(const ShapePrimitive& p, float scale, TriMesh& out) {
  switch (p.kind) {
    case PrimitiveKind::Circle:
      AddEllipse(out, p.centre, p.radii, CircleSegments(p.radii.x * scale));
      break;
    case PrimitiveKind::Ellipse:
      AddEllipse(out, {0, 0}, p.radii, CircleSegments(std::max(p.radii.x, p.radii.y) * scale));
      Place(out, p.centre, p.rotation);
      break;
    case PrimitiveKind::Box:
      AddRoundedBox(out, -p.size * 0.5f, p.size * 0.5f, p.cornerRadius, CircleSegments(p.cornerRadius * scale));
      Place(out, p.centre, p.rotation);
      break;
    case PrimitiveKind::Polygon:
      out.points = p.points;
      out.indices = p.triangles;
      break;
    case PrimitiveKind::Stroke:
      AddStroke(out, p.points, p.width, p.closed, CircleSegments(p.width * 0.5f * scale));
      break;
  }
}

}  // namespace

float PixelsPerUnit(const Xform& toPixels, glm::vec2 at) {
  // A point that maps to no positive w has no usable size; 0 sends StepOf to its lowest step.
  if (!(MappedW(toPixels, at) > 0)) return 0;
  const glm::vec2 c = Apply(toPixels, at);
  float s = 0;
  for (const glm::vec2 step : {glm::vec2(1, 0), glm::vec2(0, 1)}) {
    if (MappedW(toPixels, at + step) > 0) s = std::max(s, glm::length(Apply(toPixels, at + step) - c));
  }
  return s;
}

int ShapeMeshes::StepFor(const ShapePrimitive& primitive, const Xform& toPixels) {
  if (!HasCurves(primitive)) return kAnySize;
  // Without perspective the stretch is the same everywhere: the primitives
  // of one plane, drawn one after another, share their step.
  const bool affine = toPixels[0][2] == 0 && toPixels[1][2] == 0;
  // Under perspective the scale varies with the centre, so plane_ is left alone and holds only
  // affine maps.
  if (!affine) return StepOf(PixelsPerUnit(toPixels, primitive.centre));
  if (toPixels != plane_) {
    planeStep_ = StepOf(PixelsPerUnit(toPixels, primitive.centre));
    plane_ = toPixels;
  }
  return planeStep_;
}

// The reference survives later calls: unordered_map does not move its elements when it grows.
const TriMesh& ShapeMeshes::For(const ShapePrimitive& primitive, const Xform& toPixels) {
  const int step = StepFor(primitive, toPixels);
  auto [it, added] = meshes_.try_emplace(Key{&primitive, step});
  if (added) {
    Tessellate(primitive, LargestScale(step), it->second);
    FindRim(it->second, scratch_);
    PrepareRim(it->second);
  }
  return it->second;
}

}  // namespace render
