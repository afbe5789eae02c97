#include "checker/level_check_view.h"

#include <algorithm>
#include <set>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game::check {

namespace {

// The middle of a node's drawing, where the fish lands, must show; the rim of
// a 1.6 wide jumper may touch the edge of a narrow phone.
constexpr float kNodeRadius = 0.55f;

struct Screen {
  float width;
  float height;
  const char* name;
};

// From 9:16 to 9:20 (1080 x 2340 is the common 9:19.5). The gameplay
// camera keeps the width of a 9:16 view, so a taller phone shows more of the
// world above and below the fish; the HUD and banner keep their size.
constexpr Screen kScreens[] = {{1080, 1920, "9:16"}, {1080, 2340, "9:19.5"}, {1080, 2400, "9:20"}};

// The lowest edge of what the HUD draws (icons and texts), in screen pixels.
void LowestHudEdge(const engine::GameObject& o, float& lowest) {
  if (!o.ActiveSelf()) return;
  if (const auto* rect = o.GetComponent<engine::RectTransform>()) {
    const bool draws = o.GetComponent<engine::Image>() || o.GetComponent<engine::Text>();
    if (draws) lowest = std::min(lowest, rect->Rect().min.y);
  }
  for (const auto& child : o.Children()) LowestHudEdge(*child, lowest);
}

// A jump down onto a node that jumps back up here: the player came that way
// and knows it, and a long drop (a zone's exit back to its entry) may leave
// the screen at the bottom.
bool IsWayBack(const Layout& layout, int rest, int to) {
  if (layout.landing[static_cast<std::size_t>(to)].y >= layout.landing[static_cast<std::size_t>(rest)].y) return false;
  for (const Move& back : layout.moves[static_cast<std::size_t>(to)]) {
    if (back.to == rest) return true;
  }
  return false;
}

}  // namespace

float BannerHeight(float screenWidth, float screenHeight) {
  return std::min(0.122f * screenWidth, 0.1f * screenHeight);
}

std::vector<std::string> CheckView(engine::Runtime& runtime, const Graph& graph, const SearchResult& found) {
  std::vector<std::string> problems;
  std::set<std::string> said;
  const auto* camera = runtime.scene().FindComponent<engine::VirtualCamera>(true);
  const engine::GameObject* hud = runtime.scene().FindPath("UI/Onscreen Panel");
  if (!camera) return {"the gameplay scene has no virtual camera"};
  for (const Screen& screen : kScreens) {
    runtime.SetScreenSize(screen.width, screen.height);
    float hudEdge = screen.height;
    // Measured as play shows it: the HUD itself is hidden while a level's
    // tutorial is up.
    if (hud) {
      for (const auto& child : hud->Children()) LowestHudEdge(*child, hudEdge);
    }
    const float bannerTop = BannerHeight(screen.width, screen.height);
    const float pixelsPerUnit = screen.height / (2 * camera->HalfHeightOn(screen.width, screen.height));

    for (const auto& [restIndex, layoutIndex] : found.restingNodes) {
      const Node& rest = graph.nodes[static_cast<std::size_t>(restIndex)];
      const Layout& layout = graph.layouts[static_cast<std::size_t>(layoutIndex)];
      const auto at = [](int node) { return static_cast<std::size_t>(node); };
      // The camera settles on the fish where it sits.
      const auto look = [&](const engine::Vec3& fish, const std::string& what, const engine::Vec3& at, float radius) {
        const float x = screen.width * 0.5f + (at.x - fish.x - camera->offset.x) * pixelsPerUnit;
        const float y = screen.height * 0.5f + (at.y - fish.y - camera->offset.y) * pixelsPerUnit;
        const float r = radius * pixelsPerUnit;
        const char* fault = nullptr;
        if (x - r < 0 || x + r > screen.width || y - r < 0 || y + r > screen.height) {
          fault = "is outside the screen";
        } else if (y + r > hudEdge) {
          fault = "is under the HUD";
        } else if (y - r < bannerTop) {
          fault = "is under the banner";
        }
        if (!fault) return;
        const std::string key = what + fault + screen.name;
        if (!said.insert(key).second) return;
        problems.push_back(what + " " + fault + " on a " + screen.name + " screen, seen from " + rest.name);
      };
      look(layout.landing[at(restIndex)], rest.name, layout.position[at(restIndex)], kNodeRadius);
      // Each target as the player aims at it (a cannon's seat turns the view).
      for (const Move& move : layout.moves[at(restIndex)]) {
        if (IsStay(move.gesture) || IsWayBack(layout, restIndex, move.to)) continue;
        const Node& to = graph.nodes[at(move.to)];
        look(move.from, to.name, layout.position[at(move.to)], kNodeRadius);
        for (std::size_t c = 0; c < graph.cans.size(); ++c) {
          if (move.cans & (1u << c)) look(move.from, graph.cans[c].name, graph.cans[c].position, graph.cans[c].radius);
        }
        // A mine, a house or a killer beside the arc: the player must see what
        // may end the flight.
        for (std::size_t d = 0; d < layout.dangers.size(); ++d) {
          const Can& danger = layout.dangers[d];
          if (move.dangers & (1u << d)) look(move.from, danger.name, danger.position, danger.radius);
        }
      }
    }
  }
  return problems;
}

}  // namespace game::check
