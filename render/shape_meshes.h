#pragma once
// Shapes tessellated once and kept: every primitive of a shape is turned
// into triangles (and its outline found, for the soft rim) once per size on
// screen, and a frame only maps the kept points into pixels.
//
// Sizes go in steps of a quarter octave of pixels per unit, so an object
// that grows or shrinks smoothly is re-tessellated a handful of times, not
// every frame; within a step the curves keep a third of a pixel's accuracy.
// Meshes are keyed by the primitive's address: the library must outlive the
// cache (the scene view owns both).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/shape.h"
#include "render/tessellate.h"
#include "render/xform.h"

namespace render {

class ShapeMeshes {
 public:
  // The mesh of `primitive`, in its shape's units, for drawing through
  // `toPixels` (the map of the primitive's depth plane).
  const TriMesh& For(const ShapePrimitive& primitive, const Xform& toPixels);

  size_t Count() const { return meshes_.size(); }

 private:
  struct Key {
    const ShapePrimitive* primitive;
    int step;
    bool operator==(const Key& other) const { return primitive == other.primitive && step == other.step; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.primitive) ^ (static_cast<size_t>(k.step) * 0x9e3779b97f4a7c15ull);
    }
  };

  int StepFor(const ShapePrimitive& primitive, const Xform& toPixels);

  std::unordered_map<Key, TriMesh, KeyHash> meshes_;
  std::vector<std::uint64_t> scratch_;
  // The last map without perspective asked about, and its step (at first
  // the identity: one pixel a unit, step 0).
  Xform plane_{1.0f};
  int planeStep_ = 0;
};

// Pixels per unit of `toPixels` about `at`: the larger of its two stretches.
float PixelsPerUnit(const Xform& toPixels, glm::vec2 at);

}  // namespace render
