#pragma once
// The components a frame's draw list is gathered from, in scene order
// (depth first, each object's components in order).
//
// A component's kind is found once, when it is added to its object; the
// scene rebuilds these lists only after its tree or its components change,
// so gathering a frame neither probes types nor walks the whole tree.
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Renderer;
class Light;
class ParticleEffect;
class Canvas;
class Camera;
class VirtualCamera;

// The UI kinds past the listed ones are not listed here: the draw list
// finds them on each UI object it walks, by kind, without probing types.
enum class DrawKind : std::uint8_t {
  None, Renderer, Light, Particles, Canvas, Camera, VirtualCamera,
  RectTransform, UiLook, Image, CameraView, Text, Button,
};

DrawKind DrawKindOf(const Component& c);
// Whether components of `kind` are in the lists below (adding or removing
// one changes them).
inline bool Listed(DrawKind kind) { return kind != DrawKind::None && kind < DrawKind::RectTransform; }

struct Drawables {
  std::vector<const Renderer*> renderers;
  std::vector<const Light*> lights;
  std::vector<const ParticleEffect*> particles;
  std::vector<const Canvas*> canvases;
  std::vector<const Camera*> cameras;
  std::vector<const VirtualCamera*> virtualCameras;

  void Clear();
  void Add(const Component& c, DrawKind kind);
};

}  // namespace engine
