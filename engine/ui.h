#pragma once
// UI widgets: rectangles laid out from anchors and offsets, images, texts and
// buttons, and the system that hands presses to buttons. UI input works at
// time scale 0.
//
// Layout: a rect's box is its parent rect's box (the screen for a rect
// without a parent rect) with the anchors as fractions of it, grown by the
// offsets. Offsets are in the canvas's reference pixels, scaled to the
// screen by the canvas (see Canvas).
#include <functional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;

// A box on the screen in pixels, y up from the bottom edge.
struct ScreenRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The root of a UI tree: scales reference pixels to the screen (by the
// smaller of the width and height ratios) and orders canvases.
class Canvas : public Component {
 public:
  Vec2 referenceSize{1080, 1920};
  int sortOrder = 0;
  float ScaleFactor() const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-50, -50};  // lower-left corner from the anchors
  Vec2 offsetMax{50, 50};    // upper-right corner from the anchors

  // The box on the screen, scaled about its centre by the object's local
  // scale (x and y).
  ScreenRect Rect() const;
};

class Image : public Component {
 public:
  std::string sprite;  // a shape name, drawn to fill the rect; empty: a plain box
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

class Text : public Component {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  std::string font = "sans";
  float fontSize = 48;  // reference pixels
  Color color{1, 1, 1, 1};
  Align align = Align::Center;

  // "text": the text and font, while the text is shown (its object active and
  // the component enabled). The game's own text: a presentation effect
  // counting it up (UiLook) leaves it as it is.
  void DumpState(nlohmann::json& out) const override;
};

// A second camera shown inside a UI element: the world round `center`,
// `halfHeight` world units above and below it (or to either side, when the
// rect is taller than wide), drawn clipped into the element's rect. What it shows is
// whatever lies in that window of the world, so it looks at a place the main
// camera never does (the tutorial's demonstrations stand far from the level).
class CameraView : public Component {
 public:
  Vec3 center{0, 0, 0};
  float halfHeight = 3;
};

class Button : public Component {
 public:
  bool interactable = true;
  // Click listeners run in the order they were added.
  void AddListener(std::function<void()> listener) { onClick.Subscribe(std::move(listener)); }
  void RemoveAllListeners() { onClick.Clear(); }
  // Sounds the button's click ("button"), then runs the listeners.
  void Click();
  Event<> onClick;
  // A finger that went down on the button is still down (the UiSystem
  // keeps it), so the button is drawn pressed.
  bool IsHeld() const { return held_ > 0; }

 private:
  friend class UiSystem;
  int held_ = 0;
};

// How a UI object and everything below it are drawn, for effects that show
// play without taking part in it (a panel fading in, a counter counting up):
// the drawn boxes are scaled by `scale` about the object's own centre and
// moved by `offset` screen pixels, their alpha multiplied by `alpha`. With
// `recolour`, the object's own image is drawn in `colour` instead of its
// tint, and with `sprite` set as that shape; with `text` set, its own text shows that instead. With
// `scaleChildrenOnly`, the object's own box keeps its size (a backdrop that
// fills the screen) while what lies on it is scaled. With `fadeOut` above 0,
// hiding the object (not destroying it) leaves a ghost of its drawing that
// fades away over that many seconds (see UiGhosts). Layout, presses and the components' own fields
// are untouched.
class UiLook : public Component {
 public:
  void OnDeactivate() override;

  float alpha = 1;
  float scale = 1;
  Vec2 offset{0, 0};
  bool recolour = false;
  Color colour{1, 1, 1, 1};
  const std::string* sprite = nullptr;
  const std::string* text = nullptr;
  bool scaleChildrenOnly = false;
  float fadeOut = 0;
};

// Marks a UI object as modal (a dialog): while one is up, only buttons inside
// it take presses, and ModalUp tells the game's own touch handling to wait.
class Modal : public Component {};

class UiSystem {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem();
  // Hands this frame's presses to the buttons under them: a press that
  // begins and ends on the same button clicks it.
  void ProcessInput();
  // The topmost active, enabled, interactable button under a screen point
  // (inside the modal object, while one is up; none while a full-screen ad
  // is on screen).
  Button* ButtonAt(Vec2 point) const;
  // An active, enabled Modal is in the scene.
  bool ModalUp() const;

 private:
  void Forget(GameObject* object);

  Runtime* runtime_;
  std::vector<std::pair<std::int64_t, Button*>> pressed_;
  Scene* watched_ = nullptr;
  Subscription destroyedWatch_ = 0;
};

}  // namespace engine
