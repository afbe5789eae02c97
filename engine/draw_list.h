#pragma once
// What one frame shows, gathered from the scene as plain data: the front end
// only has to draw this list. World items come back to front; UI items in
// drawing order (canvases by sort order, then scene order).
//
// Camera views (UI elements that show a window of the world, see CameraView)
// are UI items too; the world items, glows and particles inside a view's
// window carry that view's number and are drawn only there, clipped to its
// rect, when the UI reaches it. View 0 is the main camera.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace engine {

class GameObject;
class Runtime;

// A shape's primitive names the renderer's material slot that tints it.
constexpr int kMaterialSlots = 4;

struct WorldItem {
  const std::string* shape;  // shape name (assets/shapes)
  Mat4 world;                // the object's full world transform
  Color tint;                // the first material's colour
  float depth;               // world z: larger is farther
  int order;                 // sorting order, then scene order
  int view = 0;              // 0: the main camera; k: views[k - 1]
  // Every material slot's colour (tints[0] is `tint`); slots past the
  // renderer's materials take its last one.
  std::array<Color, kMaterialSlots> tints{};
};

// A soft glow (the light that follows the fish).
struct GlowItem {
  Vec3 position;
  Color color;
  float radius;
  float intensity;
  int view = 0;
};

struct ParticleItem {
  Vec3 origin;
  Color color;
  int count;
  float age;  // seconds since it was played
  float duration;
  float speed;
  float size;
  std::uint32_t seed;  // so every burst scatters its own way
  int view = 0;
};

// A camera view on the screen: its clip rect and the world it shows.
struct ViewItem {
  ScreenRect rect;  // pixels, y up from the bottom edge
  Vec3 center;      // the world point at the rect's centre
  float halfHeight; // world units from the centre to the nearer edge of the rect
};

// Pixels a world unit spans in a view: 2 × halfHeight units fill the rect's
// shorter side, so the same window of the world fits a tall panel too.
float ViewPixelsPerUnit(const ViewItem& view);

struct UiItem {
  enum class Kind { Image, Text, View };
  Kind kind;
  ScreenRect rect;           // pixels, y up from the bottom edge
  const std::string* sprite; // images: shape name, may be empty
  const std::string* text;   // texts
  const std::string* font;
  float fontSize;            // pixels
  Text::Align align;
  Color color;
  int view = 0;              // views: the number of the view (from 1)
};

struct DrawList {
  // The camera: the world point at the centre of the screen and the half
  // height of the view in world units.
  Vec3 cameraPosition{0, 0, -10};
  float orthographicSize = 8;
  Color background{0.1f, 0.1f, 0.2f, 1};
  bool hasSky = false;
  Color skyTop, skyBottom;
  // The main light's colour scaled by its intensity; multiplies world colours.
  Color lightTint{1, 1, 1, 1};
  std::vector<WorldItem> world;
  std::vector<GlowItem> glows;
  std::vector<ParticleItem> particles;
  std::vector<UiItem> ui;
  std::vector<ViewItem> views;  // views[k - 1] is view k

  // Working memory of CollectDrawList, kept so a frame does not allocate.
  std::vector<const Canvas*> canvasScratch;
  // What world items are sorted by (a small key and the item's place), and
  // the items put in that order.
  struct WorldKey {
    float depth;
    int order;
    std::uint32_t item;
  };
  std::vector<WorldKey> worldKeys;
  std::vector<WorldItem> worldScratch;

  void Clear();
};

// Fills `out` from the runtime's current scene (reusing its storage), the
// fading ghosts of hidden panels on top (see UiGhosts).
void CollectDrawList(Runtime& runtime, DrawList& out);

// Fills `out.ui` with the items of a UI object and what lies below it as they
// would be drawn were it shown, with the looks above it applied, even while
// it is hidden (for keeping its drawing, see UiGhosts). The object's own
// items come first: `ownItems` of them.
void CollectUiOf(const GameObject& object, DrawList& out, std::size_t& ownItems);

// Screen pixel (y up) of a world point for the list's camera on a screen
// of the given size.
Vec2 WorldToScreen(const DrawList& list, Vec3 world, Vec2 screenSize);
// Screen pixel (y up) of a world point seen through a camera view.
Vec2 ViewToScreen(const ViewItem& view, Vec3 world);

}  // namespace engine
