#pragma once
// Maps from a drawing's local space into canvas pixels.
//
// Canvas pixels have their origin at the top-left corner and y pointing
// down, as SDL has them. A map is a 3×3 homogeneous matrix: a 2D affine one
// for flat drawing, or a planar projective one when a flat shape is turned in
// 3D and seen through a perspective camera (so a circle foreshortens into an
// ellipse). Points with w <= 0 are behind the camera.
#include <glm/glm.hpp>

namespace render {

using Xform = glm::mat3;

// 2D affine building blocks; compose them with `*` (the right one applies first).
Xform Translate2D(glm::vec2 offset);
Xform Rotate2D(float radians);
Xform Scale2D(glm::vec2 factors);

// Applies the map, dividing by w. Only call for points in front of the camera.
glm::vec2 Apply(const Xform& map, glm::vec2 p);
// Homogeneous w of the mapped point: <= 0 means behind the camera.
float MappedW(const Xform& map, glm::vec2 p);

// Normalised device coordinates (x right, y up, -1..1) to canvas pixels of a
// `width`×`height` canvas; the z row is kept, so depth survives the mapping.
glm::mat4 PixelFromNdc(float width, float height);

// The plane z = `z` of an object's local space (scale/rotate/translate in
// `world`) seen through `worldToPixel` (for instance PixelFromNdc * proj * view),
// as a 3×3 map from that plane's (x, y) into canvas pixels.
Xform PlaneToPixels(const glm::mat4& worldToPixel, const glm::mat4& world, float z);

}  // namespace render
