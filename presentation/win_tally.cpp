/*
 * Plays the win tally by writing only to UiLook objects; WinPanel's images and text are read and
 * left alone. OnActivate resets to empty slots and a zero count, and the next LateTick calls Start
 * to read what the panel shows. From then on each LateTick works out the slots and the count
 * afresh from the unscaled time since Start.
 */
#include "presentation/win_tally.h"

#include <charconv>
#include <cmath>
#include <span>

#include "engine/clock.h"

#include "engine/lookup.h"
#include "engine/ui.h"
#include "world/const.h"
#include "presentation/ease.h"
#include "presentation/empty_slot.h"
#include "presentation/ui_look_of.h"
#include "ui/win_panel.h"

namespace game {
namespace {


// The amount in "+N*", or 0.
int AmountIn(const std::string& text) {
  int value = 0;
  // from_chars accepts no plus sign, so it is stepped over. Parsing stops at the first non-digit,
  // so "+12*" gives 12; text without a number, or one too large for an int, leaves value at 0.
  const char* begin = text.data() + (text.empty() || text[0] != '+' ? 0 : 1);
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

}  // namespace

void WinTally::OnCreate() {
  panel = &engine::NeedComponent<WinPanel>(gameObject());
  for (std::size_t i = 0; i < cans.size(); ++i) cans[i] = {panel->wormCans[i], &UiLookOf(panel->wormCans[i]->gameObject())};
  for (std::size_t i = 0; i < lifes.size(); ++i) lifes[i] = {panel->lifes[i], &UiLookOf(panel->lifes[i]->gameObject())};
  countLook = &UiLookOf(panel->wormsCountText->gameObject());
  counted.reserve(16);
}

// Until the panel's first frame is over, every slot waits and the count is 0.
void WinTally::OnActivate() {
  started = false;
  for (Slot& s : cans) ShowSlot(s, -1, false);
  for (Slot& s : lifes) ShowSlot(s, -1, false);
  counted.assign("+0*");
  // The look is given the string's address, so LateTick only has to rewrite counted.
  countLook->text = &counted;
}

// WinPanel fills the panel right after showing it, so what it shows is read
// at the end of that frame.
void WinTally::Start() {
  started = true;
  shownAt = time().UnscaledNow();
  amount = AmountIn(panel->wormsCountText->text);
  boss = panel->lifesPanel->ActiveSelf();
  filled = 0;
  for (const Slot& s : boss ? std::span<const Slot>(lifes) : std::span<const Slot>(cans)) filled += IsLit(*s.image);
}

void WinTally::ShowSlot(Slot& slot, float sinceFill, bool fill) {
  if (!fill || sinceFill < 0) {
    ShowEmptySlot(*slot.look, true);
    slot.look->scale = 1;
    return;
  }
  ShowEmptySlot(*slot.look, false);
  const float t = sinceFill / POP_DURATION;
  slot.look->scale = t >= 1 ? 1 : 0.4f + 0.6f * ease::OutBack(t) + 0.25f * ease::Bump(t);
}

void WinTally::LateTick() {
  if (!started) Start();
  const float since = time().UnscaledNow() - shownAt;
  std::span<Slot> slots = boss ? std::span<Slot>(lifes) : std::span<Slot>(cans);
  int lit = 0;
  for (Slot& s : slots) {
    // Lit slots fill in order; the others wait as empty places.
    const bool fill = IsLit(*s.image);
    // Counts lit slots, not positions: with the first and third lit, they fill at 0.3 s and 0.58
    // s, with no pause for the second.
    const float fillAt = FIRST_SLOT_AT + static_cast<float>(lit) * SLOT_INTERVAL;
    ShowSlot(s, since - fillAt, fill);
    lit += fill;
  }
  // One interval after the last lit slot: 1.14 s with three filled, 0.3 s with none.
  const float countFrom = FIRST_SLOT_AT + static_cast<float>(filled) * SLOT_INTERVAL;
  const float share = ease::Out((since - countFrom) / COUNT_DURATION);
  const int shown = since < countFrom ? 0 : static_cast<int>(std::lround(share * static_cast<float>(amount)));
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, shown).ptr;
  counted.assign("+");
  counted.append(digits, end);
  counted.push_back('*');
  const bool landing = since >= countFrom && share < 1;
  // The fraction of share * 6 runs from 0 to 1 six times over the count, giving the number six
  // small swells.
  countLook->scale = landing ? 1 + 0.06f * ease::Bump(std::fmod(share * 6, 1.0f)) : 1;
}

}  // namespace game
