#include "render/xform.h"

#include <cmath>

namespace render {

// glm matrices are column-major: m[column][row].

Xform Translate2D(glm::vec2 offset) {
  Xform m(1.0f);
  m[2] = glm::vec3(offset, 1.0f);
  return m;
}

Xform Rotate2D(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Xform m(1.0f);
  m[0] = glm::vec3(c, s, 0);
  m[1] = glm::vec3(-s, c, 0);
  return m;
}

Xform Scale2D(glm::vec2 factors) {
  Xform m(1.0f);
  m[0][0] = factors.x;
  m[1][1] = factors.y;
  return m;
}

glm::vec2 Apply(const Xform& map, glm::vec2 p) {
  const glm::vec3 q = map * glm::vec3(p, 1.0f);
  return glm::vec2(q.x, q.y) / q.z;
}

float MappedW(const Xform& map, glm::vec2 p) { return (map * glm::vec3(p, 1.0f)).z; }

glm::mat4 PixelFromNdc(float width, float height) {
  glm::mat4 m(1.0f);
  m[0][0] = width * 0.5f;
  m[1][1] = -height * 0.5f;  // NDC y is up, pixel y is down
  m[3][0] = width * 0.5f;
  m[3][1] = height * 0.5f;
  return m;
}

Xform PlaneToPixels(const glm::mat4& worldToPixel, const glm::mat4& world, float z) {
  const glm::mat4 m = worldToPixel * world;
  // A local point (x, y, z, 1) maps to x*col0 + y*col1 + (z*col2 + col3);
  // the pixel is (row0, row1) / row3 of that, so rows 0, 1 and 3 form the map.
  const glm::vec4 c0 = m[0], c1 = m[1], c2 = m[2] * z + m[3];
  return Xform(glm::vec3(c0.x, c0.y, c0.w), glm::vec3(c1.x, c1.y, c1.w), glm::vec3(c2.x, c2.y, c2.w));
}

}  // namespace render
