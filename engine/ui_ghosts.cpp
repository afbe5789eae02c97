/*
 * Copies a hidden panel's draw items into a pool of ghosts and replays them into later draw lists.
 * Keep fills the slot at live_, and AppendTo moves the survivors to the front. The slots from
 * live_ on are spent ghosts whose storage the next Keep takes over.
 */
#include "engine/ui_ghosts.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui.h"

namespace engine {

void UiGhosts::Keep(const GameObject& object, float now, float seconds) {
  // AppendTo divides by seconds; written this way, the test turns away NaN as well as zero.
  if (!(seconds > 0)) return;
  std::size_t own = 0;
  CollectUiOf(object, scratch_, own);
  if (scratch_.ui.empty()) return;
  if (live_ == ghosts_.size()) ghosts_.emplace_back();
  Ghost& ghost = ghosts_[live_++];
  ghost.from = now;
  ghost.seconds = seconds;
  ghost.centre = scratch_.ui.front().rect.Center();
  const UiLook* look = object.GetComponent<UiLook>();
  const bool backdropKeepsSize = look && look->scaleChildrenOnly;
  // Storage is reused from ghost to ghost: the strings keep their capacity.
  std::size_t n = 0;
  for (std::size_t i = 0; i < scratch_.ui.size(); ++i) {
    const UiItem& drawn = scratch_.ui[i];
    if (drawn.kind == UiItem::Kind::View) continue;  // a window of the world is not kept
    if (n == ghost.items.size()) ghost.items.emplace_back();
    Item& kept = ghost.items[n++];
    kept.item = drawn;
    kept.sprite.assign(drawn.sprite ? *drawn.sprite : std::string());
    kept.text.assign(drawn.text ? *drawn.text : std::string());
    kept.font.assign(drawn.font ? *drawn.font : std::string());
    kept.scaled = !(backdropKeepsSize && i < own);
  }
  ghost.items.resize(n);
}

void UiGhosts::AppendTo(DrawList& out, float now) {
  std::size_t kept = 0;
  for (std::size_t g = 0; g < live_; ++g) {
    const float t = std::max(0.0f, (now - ghosts_[g].from) / ghosts_[g].seconds);
    if (t >= 1) continue;  // gone
    // Swapping, not overwriting, keeps the expired ghost's buffers in the pool.
    if (kept != g) std::swap(ghosts_[kept], ghosts_[g]);
    Ghost& ghost = ghosts_[kept++];
    // Fades fast, then trails off; shrinks quickly, then settles.
    const float fade = (1 - t) * (1 - t);
    // At t = 0.5, fade is 0.25 and scale is 1 - 0.1 * 0.75 = 0.925.
    const float scale = 1 - (1 - kEndScale) * t * (2 - t);
    const Vec2 c = ghost.centre;
    for (Item& kept : ghost.items) {
      UiItem item = kept.item;
      // The copied item still holds the pointers it was collected with, so each one that is set is
      // turned to the ghost's own string.
      if (item.sprite) item.sprite = &kept.sprite;
      if (item.text) item.text = &kept.text;
      if (item.font) item.font = &kept.font;
      if (kept.scaled) {
        item.rect = {(item.rect.min - c) * scale + c, (item.rect.max - c) * scale + c};
        item.fontSize *= scale;
      }
      item.color.a *= fade;
      out.ui.push_back(item);
    }
  }
  live_ = kept;
}

}  // namespace engine
