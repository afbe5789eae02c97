#pragma once
// Filling any simple polygon, concave ones included (fins, spikes, hearts),
// by ear clipping.
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace render {

// Appends triangles covering the simple polygon `outline` (either winding)
// to `indices`, as indices into `outline` plus `indexBase`. A polygon of n
// distinct, non-collinear corners gives n - 2 triangles; collinear corners
// add none. Self-intersecting outlines still yield triangles (never a hang),
// just not an exact cover.
void Triangulate(std::span<const glm::vec2> outline, int indexBase, std::vector<int>& indices);

// Twice the signed area: positive for counter-clockwise in y-up axes.
float SignedArea2(std::span<const glm::vec2> outline);

}  // namespace render
