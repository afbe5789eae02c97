#pragma once
// Materials are plain values: each renderer keeps its own copies, so tinting
// one charge lamp never tints another.
#include <string>

#include "engine/color.h"

namespace engine {

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  // Second colour for gradients (the sky: `color` at the top, this at the bottom).
  Color color2{1, 1, 1, 1};
};

}  // namespace engine
