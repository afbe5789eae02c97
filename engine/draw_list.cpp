#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/ui_ghosts.h"

namespace engine {

void DrawList::Clear() {
  world.clear();
  glows.clear();
  particles.clear();
  ui.clear();
  views.clear();
  hasSky = false;
  lightTint = {1, 1, 1, 1};
}

namespace {

std::uint32_t Hash(const void* p, float t) {
  auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) ^ static_cast<std::uint64_t>(t * 1000.0f);
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  return static_cast<std::uint32_t>(v);
}

// What the UiLooks above an object do to its drawing: boxes mapped p ->
// p * scale + shift, alpha multiplied.
struct LookMap {
  float scale = 1;
  Vec2 shift{0, 0};
  float alpha = 1;
  float shade = 1;  // colours darkened (a pressed button)
  ScreenRect Apply(const ScreenRect& r) const { return {r.min * scale + shift, r.max * scale + shift}; }
  void ScaleAbout(Vec2 centre, float by, Vec2 offset = {0, 0}) {
    shift = (centre * (1 - by) + offset) * scale + shift;
    scale *= by;
  }
  Color Fade(Color c) const {
    c.r *= shade;
    c.g *= shade;
    c.b *= shade;
    c.a *= alpha;
    return c;
  }
};

// A held button sinks a little and darkens; one that fills the screen (a
// panel that is tapped to go on) stays as it is.
constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.82f;

// An object's UI components, the first of each kind (as GetComponent finds
// them), in one pass by the kinds found when they were added.
struct UiParts {
  const RectTransform* rect = nullptr;
  const UiLook* look = nullptr;
  const Image* image = nullptr;
  const CameraView* view = nullptr;
  const Text* text = nullptr;
  const Button* button = nullptr;

  explicit UiParts(const GameObject& o) {
    for (const auto& c : o.Components()) {
      // The kind was found by DrawKindOf, so these casts are exact.
      switch (c->GetDrawKind()) {
        case DrawKind::RectTransform: Keep(rect, *c); break;
        case DrawKind::UiLook: Keep(look, *c); break;
        case DrawKind::Image: Keep(image, *c); break;
        case DrawKind::CameraView: Keep(view, *c); break;
        case DrawKind::Text: Keep(text, *c); break;
        case DrawKind::Button: Keep(button, *c); break;
        default: break;
      }
    }
  }
  template <class T>
  static void Keep(const T*& slot, const Component& c) {
    if (!slot) slot = static_cast<const T*>(&c);
  }
};

bool DrawnPressed(const GameObject& o, const Button* button, const ScreenRect& r) {
  if (!button || !button->IsHeld() || !button->interactable) return false;
  const TouchInput& screen = o.runtime().input();
  return r.Size().x < 0.9f * screen.ScreenWidth() || r.Size().y < 0.9f * screen.ScreenHeight();
}

// `scale`: the canvas's scale times the local scales of the UI objects above
// and at `o`, which size texts as they size rects. `asShown`: `o` is drawn
// even if hidden, and what lies below it as if it were shown. `ownItems`,
// when given, receives the number of items in `out.ui` once `o`'s own are in.
void CollectUi(const GameObject& o, DrawList& out, float scale, LookMap look, bool asShown = false,
               std::size_t* ownItems = nullptr) {
  if (!o.ActiveInHierarchy() && !asShown) return;
  const UiParts parts(o);
  if (const RectTransform* rect = parts.rect) {
    scale *= o.LocalScale().y;
    const ScreenRect laid = rect->Rect();
    const UiLook* own = parts.look;
    if (own && !own->Enabled()) own = nullptr;
    ScreenRect r = look.Apply(laid);
    if (own) {
      // This object's look scales about its own centre, then the looks above.
      look.ScaleAbout(laid.Center(), own->scale, own->offset);
      look.alpha *= own->alpha;
      if (!own->scaleChildrenOnly) r = look.Apply(laid);
    }
    if (DrawnPressed(o, parts.button, laid)) {
      look.ScaleAbout(laid.Center(), kPressedScale);
      look.shade *= kPressedShade;
      r = look.Apply(laid);
    }
    if (const Image* image = parts.image; image && image->Enabled()) {
      const bool recolour = own && own->recolour;
      const std::string* sprite = recolour && own->sprite ? own->sprite : &image->sprite;
      out.ui.push_back({UiItem::Kind::Image, r, sprite, nullptr, nullptr, 0, Text::Align::Center,
                        look.Fade(recolour ? own->colour : image->color)});
    }
    if (const CameraView* view = parts.view; view && view->Enabled() && r.Size().y > 0) {
      out.views.push_back({r, view->center, view->halfHeight});
      out.ui.push_back({UiItem::Kind::View, r, nullptr, nullptr, nullptr, 0, Text::Align::Center, {},
                        static_cast<int>(out.views.size())});
    }
    if (const Text* text = parts.text; text && text->Enabled()) {
      const std::string* shown = own && own->text ? own->text : &text->text;
      if (!shown->empty()) {
        out.ui.push_back({UiItem::Kind::Text, r, nullptr, shown, &text->font, text->fontSize * scale * look.scale,
                          text->align, look.Fade(text->color)});
      }
    }
  }
  if (ownItems) *ownItems = out.ui.size();
  for (const auto& child : o.Children()) {
    if (!asShown || child->ActiveSelf()) CollectUi(*child, out, scale, look, asShown);
  }
}

// The scale and look of the UI objects above `o`, from its outermost canvas down.
void LookAbove(const GameObject& o, float& scale, LookMap& look) {
  std::vector<const GameObject*> above;
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) above.push_back(p);
  auto top = above.end();
  for (auto it = above.begin(); it != above.end(); ++it) {
    if ((*it)->GetComponent<Canvas>()) top = it;
  }
  if (top == above.end()) return;
  scale = (*top)->GetComponent<Canvas>()->ScaleFactor();
  for (auto it = std::make_reverse_iterator(top + 1); it != above.rend(); ++it) {
    const auto* rect = (*it)->GetComponent<RectTransform>();
    if (!rect) continue;
    scale *= (*it)->LocalScale().y;
    if (const UiLook* own = (*it)->GetComponent<UiLook>(); own && own->Enabled()) {
      look.ScaleAbout(rect->Rect().Center(), own->scale, own->offset);
      look.alpha *= own->alpha;
    }
  }
}

// The view whose window of the world holds `p`, or 0. A shape is drawn in a
// view when its origin lies within the window grown by half its halfHeight,
// so one that reaches in from just outside is not cut off.
int ViewAt(const DrawList& list, Vec3 p) {
  for (std::size_t k = 0; k < list.views.size(); ++k) {
    const ViewItem& v = list.views[k];
    const Vec2 half = v.rect.Size() * (0.5f / ViewPixelsPerUnit(v));
    const float margin = 0.5f * v.halfHeight;
    if (std::abs(p.x - v.center.x) <= half.x + margin && std::abs(p.y - v.center.y) <= half.y + margin) {
      return static_cast<int>(k) + 1;
    }
  }
  return 0;
}

// Back to front, then by order. A world item is 160 bytes: the sort moves
// 12-byte keys instead, and the items are moved once, into their places,
// unless they came in order already (most frames: the scene's order is the
// drawing order wherever depths are the same). Orders are unique, so a plain
// sort is as stable as a stable one.
void SortWorld(DrawList& out) {
  std::vector<DrawList::WorldKey>& keys = out.worldKeys;
  keys.resize(out.world.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    keys[i] = {out.world[i].depth, out.world[i].order, static_cast<std::uint32_t>(i)};
  const auto before = [](const DrawList::WorldKey& a, const DrawList::WorldKey& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  };
  if (std::is_sorted(keys.begin(), keys.end(), before)) return;
  std::sort(keys.begin(), keys.end(), before);
  std::vector<WorldItem>& sorted = out.worldScratch;
  sorted.clear();
  for (const DrawList::WorldKey& k : keys) sorted.push_back(out.world[k.item]);
  out.world.swap(sorted);
}

void AssignViews(DrawList& out) {
  if (out.views.empty()) return;
  for (WorldItem& item : out.world) item.view = ViewAt(out, Vec3(item.world[3]));
  for (GlowItem& glow : out.glows) glow.view = ViewAt(out, glow.position);
  for (ParticleItem& burst : out.particles) burst.view = ViewAt(out, burst.origin);
}

}  // namespace

void CollectDrawList(Runtime& runtime, DrawList& out) {
  out.Clear();
  Scene& scene = runtime.scene();
  const float now = runtime.clock().Now();

  // Everything below comes from the components registered as drawing, in
  // scene order: no walk over the tree, no probing of types.
  const Drawables& drawables = scene.DrawablesInOrder();
  auto shown = [](const Component& c) { return c.gameObject().ActiveInHierarchy(); };
  for (const Camera* cam : drawables.cameras) {
    if (!shown(*cam)) continue;
    out.cameraPosition = cam->gameObject().Position();
    out.orthographicSize = cam->orthographicSize;
    out.background = cam->background;
    break;
  }
  for (const VirtualCamera* vcam : drawables.virtualCameras) {
    if (!shown(*vcam)) continue;
    const Vec3 p = vcam->ViewPosition();
    out.cameraPosition = Vec3(p.x + vcam->ShakeOffset().x, p.y + vcam->ShakeOffset().y, p.z);
    out.orthographicSize = vcam->HalfHeightOn(runtime.input().ScreenWidth(), runtime.input().ScreenHeight());
    break;
  }
  if (!scene.Sky().name.empty()) {
    out.hasSky = true;
    out.skyTop = scene.Sky().color;
    out.skyBottom = scene.Sky().color2;
  }

  int order = 0;
  for (const Renderer* r : drawables.renderers) {
    if (!r->Enabled() || r->shape.empty() || !shown(*r)) continue;
    const Mat4 m = r->gameObject().WorldMatrix();
    out.world.push_back({&r->shape, m, r->materials.empty() ? Color{} : r->materials.front().color, m[3].z,
                         r->sortingOrder * 100000 + order++});
    for (std::size_t slot = 0; slot < kMaterialSlots; ++slot) {
      out.world.back().tints[slot] = r->materials.empty()          ? Color{}
                                     : slot < r->materials.size() ? r->materials[slot].color
                                                                  : r->materials.back().color;
    }
  }
  bool mainLight = false;
  for (const Light* l : drawables.lights) {
    if (!l->Enabled() || !shown(*l)) continue;
    if (l->kind == Light::Kind::Directional && !mainLight) {
      mainLight = true;
      // Dim lights darken the scene but never black it out.
      const float k = 0.35f + 0.65f * std::clamp(l->intensity, 0.0f, 1.5f);
      out.lightTint = {l->color.r * k, l->color.g * k, l->color.b * k, 1};
    } else if (l->kind == Light::Kind::Point && l->intensity > 0) {
      out.glows.push_back({l->gameObject().Position(), l->color, l->range, l->intensity});
    }
  }
  for (const ParticleEffect* p : drawables.particles) {
    if (!p->Enabled() || !p->IsPlaying() || !shown(*p)) continue;
    out.particles.push_back({p->gameObject().Position(), p->color, p->count, now - p->StartTime(), p->duration,
                             p->speed, p->size, Hash(p, p->StartTime())});
  }
  SortWorld(out);

  // Canvases by sort order, then scene order.
  std::vector<const Canvas*>& canvases = out.canvasScratch;
  canvases.clear();
  for (const Canvas* canvas : drawables.canvases) {
    if (shown(*canvas)) canvases.push_back(canvas);
  }
  // A handful: sorted in place by insertion, which keeps scene order among equals.
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  }
  for (const Canvas* canvas : canvases) {
    // A canvas inside another one is drawn as part of it.
    const GameObject* parent = canvas->gameObject().Parent();
    if (parent && parent->GetComponentInParent<Canvas>()) continue;
    CollectUi(canvas->gameObject(), out, canvas->ScaleFactor(), {});
  }
  runtime.uiGhosts().AppendTo(out, runtime.clock().UnscaledNow());
  AssignViews(out);
}

void CollectUiOf(const GameObject& object, DrawList& out, std::size_t& ownItems) {
  out.Clear();
  ownItems = 0;
  float scale = 1;
  LookMap look;
  LookAbove(object, scale, look);
  CollectUi(object, out, scale, look, true, &ownItems);
}

Vec2 WorldToScreen(const DrawList& list, Vec3 world, Vec2 screen) {
  const float pixelsPerUnit = screen.y / (2.0f * list.orthographicSize);
  return {screen.x * 0.5f + (world.x - list.cameraPosition.x) * pixelsPerUnit,
          screen.y * 0.5f + (world.y - list.cameraPosition.y) * pixelsPerUnit};
}

float ViewPixelsPerUnit(const ViewItem& view) {
  const Vec2 size = view.rect.Size();
  return std::max(std::min(size.x, size.y), 1.0f) / (2.0f * std::max(view.halfHeight, 1e-4f));
}

Vec2 ViewToScreen(const ViewItem& view, Vec3 world) {
  const float pixelsPerUnit = ViewPixelsPerUnit(view);
  const Vec2 centre = view.rect.Center();
  return {centre.x + (world.x - view.center.x) * pixelsPerUnit, centre.y + (world.y - view.center.y) * pixelsPerUnit};
}

}  // namespace engine
