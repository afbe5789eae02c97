#include "engine/ui.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ad_service.h"
#include "engine/audio.h"
#include "engine/engine_components.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/runtime.h"
#include "engine/ui_ghosts.h"

namespace engine {

float Canvas::ScaleFactor() const {
  const TouchInput& in = input();
  const float sx = in.ScreenWidth() / (referenceSize.x > 0 ? referenceSize.x : 1);
  const float sy = in.ScreenHeight() / (referenceSize.y > 0 ? referenceSize.y : 1);
  return std::min(sx, sy);
}

ScreenRect RectTransform::Rect() const {
  const GameObject* parent = gameObject().Parent();
  const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  ScreenRect box;
  if (parentRect) {
    box = parentRect->Rect();
  } else {
    box.max = Vec2(input().ScreenWidth(), input().ScreenHeight());
  }
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const Vec2 size = box.Size();
  ScreenRect r;
  r.min = box.min + size * anchorMin + offsetMin * scale;
  r.max = box.min + size * anchorMax + offsetMax * scale;
  // The object's local scale grows or shrinks the box about its centre (a
  // pulsing label); children lay out inside the scaled box.
  const Vec3& local = gameObject().LocalScale();
  if (local.x != 1 || local.y != 1) {
    const Vec2 centre = r.Center();
    const Vec2 half = r.Size() * 0.5f * Vec2(local.x, local.y);
    r.min = centre - half;
    r.max = centre + half;
  }
  return r;
}

void UiLook::OnDeactivate() {
  // Hidden, not going with its scene: a new scene is a new screen.
  if (fadeOut > 0 && Enabled() && !gameObject().IsDestroyed()) runtime().uiGhosts().Keep(gameObject(), runtime().clock().UnscaledNow(), fadeOut);
}

void Button::Click() {
  // Every button the player can see answers with the same click, before it
  // acts (the mute button is heard as it turns the sound off). An invisible
  // catcher of touches over the play (a tutorial's) stays quiet: its taps
  // are the game's gestures.
  const Image* image = gameObject().GetComponent<Image>();
  const bool seen = !image || (image->Enabled() && image->color.a > 0);
  if (seen) {
    if (const AudioClip* click = runtime().assets().Clip("button")) runtime().audio().PlayOneShot(*click);
  }
  onClick.Raise();
}

UiSystem::UiSystem(Runtime& runtime) : runtime_(&runtime) {}
UiSystem::~UiSystem() = default;  // the scene, and its event, go first

Button* UiSystem::ButtonAt(Vec2 point) const {
  // A full-screen ad lies over every canvas: the panels waiting behind it
  // (the restart panel's Skip Level, a dialog) take no taps until it ends.
  if (const AdService* ads = runtime_->services().ads; ads && ads->IsShowing()) return nullptr;
  // Canvases by sort order; inside one, later objects are drawn on top.
  auto canvases = runtime_->scene().FindComponents<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<const GameObject*> modals;
  for (const Modal* m : runtime_->scene().FindComponents<Modal>()) {
    if (m->IsActiveAndEnabled()) modals.push_back(&m->gameObject());
  }
  auto inModal = [&](const Button* b) {
    for (const GameObject* m : modals) {
      if (&b->gameObject() == m || b->gameObject().IsDescendantOf(m)) return true;
    }
    return modals.empty();
  };
  Button* hit = nullptr;
  for (const Canvas* canvas : canvases) {
    std::vector<Button*> buttons;
    canvas->gameObject().GetComponentsInChildren<Button>(buttons);
    for (Button* b : buttons) {
      if (!b->IsActiveAndEnabled() || !b->interactable || !inModal(b)) continue;
      const auto* rect = b->gameObject().GetComponent<RectTransform>();
      if (rect && rect->Rect().Contains(point)) hit = b;
    }
  }
  return hit;
}

bool UiSystem::ModalUp() const {
  for (const Modal* m : runtime_->scene().FindComponents<Modal>()) {
    if (m->IsActiveAndEnabled()) return true;
  }
  return false;
}

void UiSystem::ProcessInput() {
  Scene& scene = runtime_->scene();
  if (watched_ != &scene) {
    // A new scene: presses on the old one are gone with it.
    pressed_.clear();
    watched_ = &scene;
    destroyedWatch_ = scene.objectDestroyed.Subscribe([this](GameObject* o) { Forget(o); });
  }
  for (const Touch& t : runtime_->input().Touches()) {
    if (t.phase == TouchPhase::Began) {
      if (Button* b = ButtonAt(t.position)) {
        pressed_.push_back({t.fingerId, b});
        ++b->held_;
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.first == t.fingerId; });
      if (it == pressed_.end()) continue;
      Button* b = it->second;
      pressed_.erase(it);
      --b->held_;
      if (t.phase == TouchPhase::Ended && ButtonAt(t.position) == b) b->Click();
    }
  }
}

void UiSystem::Forget(GameObject* object) {
  pressed_.erase(std::remove_if(pressed_.begin(), pressed_.end(),
                                [&](const auto& p) { return &p.second->gameObject() == object; }),
                 pressed_.end());
}

template <>
struct EnumNames<Text::Align> {
  static constexpr const char* names[] = {"left", "center", "right"};
};

void RegisterUiComponents(ComponentRegistry& r) {
  r.Add<Canvas>("Canvas").SizeField("referenceSize", &Canvas::referenceSize).Field("sortOrder", &Canvas::sortOrder);
  r.Add<RectTransform>("Rect")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("offsetMin", &RectTransform::offsetMin)
      .Field("offsetMax", &RectTransform::offsetMax);
  r.Add<Image>("Image").Field("sprite", &Image::sprite).Field("color", &Image::color).Field("raycastTarget", &Image::raycastTarget);
  r.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .SizeField("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("align", &Text::align);
  r.Add<CameraView>("CameraView")
      .Field("center", &CameraView::center)
      .Field("halfHeight", &CameraView::halfHeight)
      .Check([](const CameraView& v, BuildContext& ctx) {
        if (!(v.halfHeight > 0)) ctx.Fail("a camera view's 'halfHeight' must be above 0");
      });
  r.Add<Button>("Button").Field("interactable", &Button::interactable);
  r.Add<Modal>("Modal");
  r.Add<UiLook>("UiLook").Field("alpha", &UiLook::alpha).Field("scale", &UiLook::scale);
}

void Text::DumpState(nlohmann::json& out) const {
  if (IsActiveAndEnabled()) out["text"] = {{"text", text}, {"font", font}};
}

}  // namespace engine
