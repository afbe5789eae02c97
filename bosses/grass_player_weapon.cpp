/*
 * Turns two switched posts into hits on the boss. Switching a post on only starts its animation;
 * the event at its end travels through the receiver to OnDone, and only then does the post count
 * as on. The weapon polls both posts, and when both are on it shows the bolt, hurts the boss and
 * switches them off, so the next hit needs both to be switched on again.
 */
#include "bosses/grass_player_weapon.h"

#include "bosses/boss.h"
#include "bosses/boss_data_check.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/clock.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/runtime.h"

namespace game {

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
}  // namespace

void GrassTesla::OnCreate() { switchSound = gameObject().GetComponent<engine::AudioSource>(); }

// Index 1 relies on the check in GrassTesla's Bind that the renderer has at least two materials.
engine::Material& GrassTesla::SwitcherMaterial() const { return switcherRenderer->materials[1]; }

// Gives the post a known start: off, with a red lamp and the animator told the same.
void GrassTesla::OnFirstActivate() { Off(); }

// Takes effect at once, unlike On: the post stops counting before its animation has played.
// Dropping a pending "On" keeps the two triggers from competing.
void GrassTesla::Off() {
  isOn = false;
  SwitcherMaterial().color = kRed;
  animator->ResetTrigger("On");
  animator->SetTrigger("Off");
}

// Leaves isOn and the lamp alone until OnDone. A tap in the meantime finds isOn still false, so
// Switch calls On again and does not cancel.
void GrassTesla::On() {
  animator->ResetTrigger("Off");
  animator->SetTrigger("On");
}

void GrassTesla::OnDone() {
  isOn = true;
  SwitcherMaterial().color = kGreen;
}

void GrassTesla::Switch() {
  if (switchSound) switchSound->Play();
  if (isOn) {
    Off();
  } else {
    On();
  }
}

// A call while the bolt is visible restarts its 0.6 s.
void TeslaBolt::Show() {
  showTime = Now();
  gameObject().SetActive(true);
  isShowing = true;
}

void TeslaBolt::Hide() {
  isShowing = false;
  gameObject().SetActive(false);
}

void TeslaBolt::Tick() {
  if (isShowing && Now() > showTime + VISIBILITY_TIME) Hide();
}

void GrassPlayerWeapon::Tick() {
  // Frames go on while the game is paused, the fight does not: a hit then
  // could beat the boss and win the level behind the pause panel.
  if (DeltaTime() <= 0) return;
  // At 60 frames a second this looks twice a second, so a hit may come up to about half a second
  // after the second post is on.
  if (time().FrameCount() % FRAMES_BETWEEN_CHECKS != 0) return;
  if (!teslas[0]->IsOn() || !teslas[1]->IsOn()) return;
  bolt->Show();
  boss->Hurt();
  // Both posts were found on just above, so Switch takes its Off branch and also plays each post's
  // switch sound.
  for (GrassTesla* tesla : teslas) tesla->Switch();
}

// Climbs from the object to its parent and on to the post. A missing level or a grandparent
// without a GrassTesla gives nullptr.
GrassTesla* TeslaAbove(const engine::GameObject& object) {
  const engine::GameObject* parent = object.Parent();
  const engine::GameObject* post = parent ? parent->Parent() : nullptr;
  return post ? post->GetComponent<GrassTesla>() : nullptr;
}

void TeslaAnimationEventReceiver::OnCreate() { tesla = TeslaAbove(gameObject()); }

void TeslaAnimationEventReceiver::OnAnimationEvent(const std::string& name) {
  // The pointer is used untested because Bind refuses a receiver with no post two levels up.
  if (name == "OnEvent") tesla->OnDone();
}

void GrassPlayerWeapon::Bind(engine::TypeBuilder<GrassPlayerWeapon>& type) {
  type.Field("teslas", &GrassPlayerWeapon::teslas)
      .Field("bolt", &GrassPlayerWeapon::bolt)
      .Field("boss", &GrassPlayerWeapon::boss)
      .Check([](const GrassPlayerWeapon& weapon, engine::BuildContext& ctx) {
        if (weapon.teslas.size() != 2) ctx.Fail("'teslas' needs exactly 2 posts, found " + std::to_string(weapon.teslas.size()));
        RequireSet(weapon.teslas[0], "teslas[0]", ctx);
        RequireSet(weapon.teslas[1], "teslas[1]", ctx);
        RequireSet(weapon.bolt, "bolt", ctx);
        RequireSet(weapon.boss, "boss", ctx);
      });
}

void GrassTesla::Bind(engine::TypeBuilder<GrassTesla>& type) {
  type.Field("animator", &GrassTesla::animator)
      .Field("switcherRenderer", &GrassTesla::switcherRenderer)
      .Check([](const GrassTesla& tesla, engine::BuildContext& ctx) {
        RequireSet(tesla.animator, "animator", ctx);
        RequireSet(tesla.switcherRenderer, "switcherRenderer", ctx);
        if (tesla.switcherRenderer->materials.size() < 2) {
          ctx.Fail("'switcherRenderer' needs a second material, the lamp that shows the post's state");
        }
      });
}

void TeslaAnimationEventReceiver::Bind(engine::TypeBuilder<TeslaAnimationEventReceiver>& type) {
  type.Check([](const TeslaAnimationEventReceiver& receiver, engine::BuildContext& ctx) {
    if (!TeslaAbove(receiver.gameObject())) ctx.Fail("needs a GrassTesla on the object two levels above it");
  });
}

}  // namespace game
