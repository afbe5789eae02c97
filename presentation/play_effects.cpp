#include "presentation/play_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/clock.h"
#include "engine/input.h"
#include "engine/lookup.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "world/interactive_object.h"
#include "player/fly_component.h"
#include "world/kind_rules.h"
#include "player/player.h"
#include "presentation/ease.h"
#include "presentation/empty_slot.h"
#include "presentation/ui_look_of.h"
#include "ui/onscreen_panel.h"

namespace game {
namespace {

constexpr float kTopStrip = 0.93f;  // the fish takes touches below this share of the screen's height
constexpr engine::Vec3 kAbove{0, 1.1f, 0};  // where the swipe hint hangs, over the fish

void Hide(engine::UiLook& look) { look.alpha = 0; }

void Place(engine::UiLook& look, engine::Vec2 at, float scale, float alpha) {
  look.offset = at;
  look.scale = scale;
  look.alpha = alpha;
}

}  // namespace

PlayEffects::Overlay PlayEffects::Need(const char* path) {
  engine::Image& image = engine::NeedChild<engine::Image>(engine::NeedObject(gameObject().scene(), "Screen Effects"), path);
  engine::UiLook& look = UiLookOf(image.gameObject());
  Hide(look);
  return {&image, &look};
}

void PlayEffects::OnFirstActivate() {
  const engine::Scene& scene = gameObject().scene();
  manager = &engine::NeedObject<GameManager>(scene, "Game Manager");
  player = &engine::NeedObject<Player>(scene, "Fish");
  model = &engine::NeedChild(player->gameObject(), "New Avatar");
  camera = &engine::NeedObject<engine::VirtualCamera>(scene, "Main Camera");
  hud = scene.FindComponent<OnscreenPanel>(true);
  if (!hud) engine::FailLookup(&gameObject(), scene, "needs the HUD (an OnscreenPanel) in the scene");
  flash = Need("Flash");
  dim = Need("Dim");
  touchRing = Need("Touch Ring");
  objectRing = Need("Object Ring");
  swipeHint = Need("Swipe Hint");
  flyingCan = Need("Flying Can");
  for (engine::Image* can : hud->wormCans) UiLookOf(can->gameObject());  // made now, not while playing
  // What is watched can go before this does (a scene torn down, a test
  // taking the manager away): then the effects stop.
  destroyedWatch = gameObject().scene().objectDestroyed.Subscribe([this](engine::GameObject* gone) {
    if (!watching) return;  // what was watched may be freed by now
    if (dipped && (dipped == gone || dipped->IsDescendantOf(gone))) dipped = nullptr;
    const engine::GameObject* watched[] = {&manager->gameObject(), &player->gameObject(), &hud->gameObject(),
                                           &camera->gameObject(), &flash.image->gameObject()};
    for (const engine::GameObject* w : watched) {
      if (w == gone || w->IsDescendantOf(gone)) watching = false;
    }
  });
  watching = true;
  lastState = manager->State();
  lastPicked = hud->pickedCans;
  lastReleases = player->ReleaseCount();
}

// Screen pixels (y up) of a world point, as the main camera shows it.
engine::Vec2 PlayEffects::ScreenOf(engine::Vec3 world) const {
  const engine::TouchInput& screen = input();
  const engine::Vec3 eye = camera->ViewPosition();
  const float pixelsPerUnit = screen.ScreenHeight() / (2.0f * std::max(camera->orthographicSize, 1e-4f));
  const engine::Vec2 shake = camera->ShakeOffset();
  return {screen.ScreenWidth() * 0.5f + (world.x - eye.x - shake.x) * pixelsPerUnit,
          screen.ScreenHeight() * 0.5f + (world.y - eye.y - shake.y) * pixelsPerUnit};
}

void PlayEffects::OnDestroy() {
  if (destroyedWatch) gameObject().scene().objectDestroyed.Unsubscribe(destroyedWatch);
}

void PlayEffects::LateTick() {
  if (!watching) return;
  const float now = Now();
  const GameState state = manager->State();
  if (state != lastState) {
    if (state == GameState::PLAYER_IS_DEAD) {
      deathAt = now;
      dimmed = true;
      deathBurst->gameObject().SetPosition(player->gameObject().Position() + engine::Vec3(0, 0, -0.2f));
      deathBurst->Play();
    }
    if (state == GameState::PLAYER_IS_WON) {
      winAt = now;
      secondBubbles = false;
      winBubbles->gameObject().SetPosition(player->gameObject().Position() + engine::Vec3(0, 0, -0.2f));
      winBubbles->Play();
    }
    lastState = state;
  }
  ShowDeath(now);
  ShowWin(now);
  ShowFish(now);
  ShowCans(now);
  ShowTouch(time().UnscaledNow());
}

void PlayEffects::ShowDeath(float now) {
  // The dim stays under the restart panel (and its ad) until play goes on.
  if (lastState == GameState::GAMEPLAY || lastState == GameState::TUTORIAL || lastState == GameState::PLAYER_IS_WON)
    dimmed = false;
  const float since = now - deathAt;
  flash.look->alpha = dimmed ? 0.75f * (1 - ease::Clamp01(since / DEATH_FLASH)) : 0;
  dim.look->alpha = dimmed ? DEATH_DIM_ALPHA * ease::Out(since / DEATH_DIM) : 0;
}

void PlayEffects::ShowWin(float now) {
  if (lastState == GameState::PLAYER_IS_WON && !secondBubbles && now - winAt > 0.5f) {
    secondBubbles = true;
    winBubbles->Play();
  }
}

void PlayEffects::ShowFish(float now) {
  const bool flying = player->IsFlying();
  if (flying && !wasFlying) {
    takeOffAt = now;
    lastFlight = player->FlyController()->TimeInFlight();
  }
  if (!flying && wasFlying && player->IsAlive()) {
    landedAt = now;
    // A longer flight lands harder: more dots, thrown farther.
    const float weight = ease::Clamp01(lastFlight / 1.2f);
    landingPuff->count = 6 + static_cast<int>(10 * weight);
    landingPuff->speed = 1.2f + 1.8f * weight;
    landingPuff->gameObject().SetPosition(player->gameObject().Position() + engine::Vec3(0, -0.35f, -0.2f));
    landingPuff->Play();
    StartDip(weight);
  }
  ShowDip(now);
  wasFlying = flying;

  // x along the fish's body, y across it.
  engine::Vec2 scale{1, 1};
  const float sinceTakeOff = now - takeOffAt, sinceLanding = now - landedAt;
  if (flying) {
    // A quick squash as it leaves, then a stretch that eases off in the air.
    const float squash = 1 - ease::Clamp01(sinceTakeOff / 0.08f);
    const float stretch = ease::Bump(ease::Clamp01(sinceTakeOff / std::max(lastFlight, 0.2f)));
    scale = {1 + 0.16f * stretch - 0.12f * squash, 1 - 0.12f * stretch + 0.14f * squash};
  } else if (sinceLanding < 0.35f && player->IsAlive()) {
    // Squashed by the landing, springing back with a wobble.
    const float t = sinceLanding / 0.35f;
    const float k = (1 - t) * std::cos(t * 3.14159265f * 2.5f);
    const float depth = 0.12f + 0.1f * ease::Clamp01(lastFlight / 1.2f);
    scale = {1 + depth * k, 1 - depth * k};
  } else if (player->IsPressed() && player->IsAlive()) {
    scale = {1.05f, 0.94f};  // gathering itself while the finger is down
  }
  model->SetLocalScale({scale.x, scale.y, 1});
}

// The jumper landed on gives under the fish and springs back: its platform
// (the part its own spring animation moves) dips, then is put back exactly
// as it was.
void PlayEffects::StartDip(float weight) {
  EndDip();
  const InteractiveObject* target = player->currentInteractiveObject;
  if (!target || KindRuleOf(target->interactiveType).launch != LaunchRule::SWIPE_SIDES) return;
  engine::GameObject* platform = target->gameObject().Find("platform");
  if (!platform) return;
  dipped = platform;
  dipBase = platform->LocalScale();
  dipDepth = 0.18f + 0.17f * weight;
  dipAt = Now();
}

void PlayEffects::ShowDip(float now) {
  if (!dipped) return;
  const float t = (now - dipAt) / 0.3f;
  if (t >= 1) {
    EndDip();
    return;
  }
  const float k = (1 - t) * std::cos(t * 3.14159265f * 2);
  dipped->SetLocalScale({dipBase.x * (1 + 0.4f * dipDepth * k), dipBase.y * (1 - dipDepth * k), dipBase.z});
}

void PlayEffects::EndDip() {
  if (dipped) dipped->SetLocalScale(dipBase);
  dipped = nullptr;
}

void PlayEffects::ShowCans(float now) {
  const int picked = hud->pickedCans;
  if (picked > lastPicked && picked <= OnscreenPanel::WORM_CANS_AMOUNT) {
    canAt = now;
    canSlot = picked - 1;
    canFrom = ScreenOf(player->gameObject().Position());
  }
  lastPicked = picked;
  const float t = (now - canAt) / CAN_FLIGHT;
  engine::UiLook& slotLook = UiLookOf(hud->wormCans[static_cast<std::size_t>(canSlot)]->gameObject());
  if (t < 1 && hud->gameObject().ActiveInHierarchy()) {
    // Up in an arc to the slot, shrinking to the slot's size.
    const engine::Vec2 to = hud->wormCans[static_cast<std::size_t>(canSlot)]->gameObject()
                                .GetComponent<engine::RectTransform>()->Rect().Center();
    const float e = ease::Out(t);
    engine::Vec2 at = canFrom + (to - canFrom) * e;
    at.x += 60 * ease::Bump(t) * (to.x < canFrom.x ? 1.0f : -1.0f);
    Place(*flyingCan.look, at, 1.6f - 0.6f * e, 1);
    slotLook.scale = 1;
  } else {
    Hide(*flyingCan.look);
    const float pop = (now - canAt - CAN_FLIGHT) / SLOT_POP;
    slotLook.scale = pop >= 0 && pop < 1 ? 1 + 0.45f * ease::Bump(pop) : 1;
  }
  // A slot not filled yet reads as an empty place; the one the can is
  // flying to fills when the can arrives.
  for (std::size_t i = 0; i < hud->wormCans.size(); ++i) {
    const engine::Image& can = *hud->wormCans[i];
    engine::UiLook& look = UiLookOf(can.gameObject());
    const bool arriving = static_cast<int>(i) == canSlot && t < 1;
    ShowEmptySlot(look, arriving || !IsLit(can));
  }
}

void PlayEffects::ShowTouch(float now) {
  const engine::TouchInput& touches = input();
  const bool playing = lastState == GameState::GAMEPLAY && player->processTouchesHere && player->IsAlive();
  if (touches.TouchCount() > 0) {
    const engine::Touch& touch = touches.GetTouch(0);
    // The touches the fish itself takes: below the top strip, no dialog up.
    const bool taken = playing && touch.position.y < kTopStrip * touches.ScreenHeight() && !runtime().ui().ModalUp();
    if (touch.phase == engine::TouchPhase::Began && taken) {
      touchAt = now;
      touching = true;
    }
    if (touching) touchPoint = touch.position;
    if (touching && (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
      touching = false;
      touchUpAt = now;
    }
  } else if (touching) {
    touching = false;
    touchUpAt = now;
  }

  // The finger's ring: there at once, a little larger while held, fading out
  // after the release.
  if (touching) {
    Place(*touchRing.look, touchPoint, 0.8f + 0.2f * ease::Out((now - touchAt) / 0.12f), 0.9f);
  } else {
    const float fade = (now - touchUpAt) / 0.25f;
    if (fade < 1) {
      Place(*touchRing.look, touchPoint, 1 + 0.5f * fade, 0.9f * (1 - fade));
    } else {
      Hide(*touchRing.look);
    }
  }

  // The object that will act on the release, ringed while the finger is down.
  const InteractiveObject* current = player->currentInteractiveObject;
  if (current && player->IsPressed() && playing && !player->IsFlying()) {
    const float pulse = 0.5f + 0.5f * std::sin((now - touchAt) * 10);
    Place(*objectRing.look, ScreenOf(current->LandingPosition()), 1 + 0.08f * pulse, 0.55f + 0.25f * pulse);
  } else {
    Hide(*objectRing.look);
  }

  // A release that does nothing on a jumper shows what would.
  if (player->ReleaseCount() != lastReleases) {
    lastReleases = player->ReleaseCount();
    const Phase phase = player->LastRelease();
    const bool wasted = (phase == Phase::TAP || phase == Phase::HOLD_UP) && current && !player->IsFlying() &&
                        KindRuleOf(current->interactiveType).launch == LaunchRule::SWIPE_SIDES;
    if (wasted) hintAt = now;
  }
  const float hint = (now - hintAt) / HINT_DURATION;
  if (hint < 1 && playing) {
    const engine::Vec2 over = ScreenOf(player->gameObject().Position() + kAbove);
    const float sway = 22 * std::sin(hint * 3.14159265f * 4);
    Place(*swipeHint.look, over + engine::Vec2(sway, 0), 1, std::min(1.0f, 4 * ease::Bump(hint)));
  } else {
    Hide(*swipeHint.look);
  }
}

void PlayEffects::Bind(engine::TypeBuilder<PlayEffects>& type) {
  type.Child("deathBurst", &PlayEffects::deathBurst, "Death Burst")
      .Child("winBubbles", &PlayEffects::winBubbles, "Win Bubbles")
      .Child("landingPuff", &PlayEffects::landingPuff, "Landing Puff");
}

}  // namespace game
