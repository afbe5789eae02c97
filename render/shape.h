#pragma once
// Vector shapes as data: the look of every object and icon lives in JSON
// files under assets/shapes/ (format in docs/shapes.md), not in code.
//
// A shape is a list of primitives in the object's local units (1 unit = 1
// world unit, origin at the object's pivot, y up). Loading checks
// everything; a mistake throws std::runtime_error naming the file, the
// shape and the primitive's index, so the artist can find it at once.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "render/rgba.h"

namespace render {

enum class PrimitiveKind { Circle, Ellipse, Box, Polygon, Stroke };

// Material slots a primitive may name (the renderer's first four materials).
constexpr int kShapeMaterialSlots = 4;

struct ShapePrimitive {
  PrimitiveKind kind = PrimitiveKind::Circle;
  Rgba colour;        // white when the file gives none
  bool tint = false;  // multiplied by the colour given when drawing
  int material = 0;   // which of the renderer's material slots gives that colour
  float z = 0;        // depth within the shape: larger is farther, drawn first

  glm::vec2 centre{0, 0};  // circle, ellipse, box
  glm::vec2 radii{0, 0};   // circle (both the same), ellipse
  glm::vec2 size{0, 0};    // box
  float cornerRadius = 0;  // box
  float rotation = 0;      // ellipse, box: degrees, counter-clockwise

  std::vector<glm::vec2> points;  // polygon outline, stroke path
  std::vector<int> triangles;     // polygon, worked out when loaded
  float width = 0;                // stroke
  bool closed = false;            // stroke
};

struct Shape {
  std::string name;
  std::vector<ShapePrimitive> primitives;  // in drawing order
};

using ShapeLibrary = std::map<std::string, Shape, std::less<>>;

// `fileName` only labels error messages.
ShapeLibrary ParseShapes(std::string_view json, const std::string& fileName);
ShapeLibrary LoadShapeFile(const std::string& path);
// Every *.json file in `folder`; a name defined twice is an error naming both files.
ShapeLibrary LoadShapeFolder(const std::string& folder);

// nullptr if there is no such shape.
const Shape* FindShape(const ShapeLibrary& library, std::string_view name);

// The smallest box holding every primitive, in the shape's units; both
// corners at the origin for a shape with no primitives.
struct ShapeBounds {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};
};
ShapeBounds BoundsOf(const Shape& shape);

}  // namespace render
