/*
 * Sorts components into one list per listed kind, so a frame can be gathered without searching the
 * scene for them. DrawKindOf finds a component's kind by probing its type, Add files its address
 * under that kind, and Clear empties the lists for a refill. UI kinds past Canvas and the cameras
 * get a kind but no list.
 */
#include "engine/drawables.h"

#include "engine/particles.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace engine {

// The first match wins: a class derived from another one tested here would need its test ahead of
// its base's, or it would get the base's kind.
DrawKind DrawKindOf(const Component& c) {
  if (dynamic_cast<const Renderer*>(&c)) return DrawKind::Renderer;
  if (dynamic_cast<const Light*>(&c)) return DrawKind::Light;
  if (dynamic_cast<const ParticleEffect*>(&c)) return DrawKind::Particles;
  if (dynamic_cast<const Canvas*>(&c)) return DrawKind::Canvas;
  if (dynamic_cast<const Camera*>(&c)) return DrawKind::Camera;
  if (dynamic_cast<const VirtualCamera*>(&c)) return DrawKind::VirtualCamera;
  if (dynamic_cast<const RectTransform*>(&c)) return DrawKind::RectTransform;
  if (dynamic_cast<const UiLook*>(&c)) return DrawKind::UiLook;
  if (dynamic_cast<const Image*>(&c)) return DrawKind::Image;
  if (dynamic_cast<const CameraView*>(&c)) return DrawKind::CameraView;
  if (dynamic_cast<const Text*>(&c)) return DrawKind::Text;
  if (dynamic_cast<const Button*>(&c)) return DrawKind::Button;
  return DrawKind::None;
}

void Drawables::Clear() {
  renderers.clear();
  lights.clear();
  particles.clear();
  canvases.clear();
  cameras.clear();
  virtualCameras.clear();
}

// Keeps a bare pointer, so the lists must be cleared before a listed component is destroyed.
void Drawables::Add(const Component& c, DrawKind kind) {
  // The kind was found by DrawKindOf, so these casts are exact.
  switch (kind) {
    case DrawKind::Renderer: renderers.push_back(static_cast<const Renderer*>(&c)); break;
    case DrawKind::Light: lights.push_back(static_cast<const Light*>(&c)); break;
    case DrawKind::Particles: particles.push_back(static_cast<const ParticleEffect*>(&c)); break;
    case DrawKind::Canvas: canvases.push_back(static_cast<const Canvas*>(&c)); break;
    case DrawKind::Camera: cameras.push_back(static_cast<const Camera*>(&c)); break;
    case DrawKind::VirtualCamera: virtualCameras.push_back(static_cast<const VirtualCamera*>(&c)); break;
    default: break;  // not listed
  }
}

}  // namespace engine
