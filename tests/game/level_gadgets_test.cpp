// The gadget jumpers, explosives and hazards, from their templates in the
// Gadgets scene.
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "gadget_world.h"
#include "world/const.h"
#include "level/chargable.h"
#include "level/explosives.h"
#include "level/jumper_gadgets.h"
#include "player/camera_shake.h"
#include "player/helmet.h"

namespace {

using gadget_testing::GadgetWorld;
using game::InteractiveObjectType;
using game::Phase;
using K = game::InteractiveObjectType;

// 1/64 is exact in binary floating point, so adding it frame after frame to a clock that stands on
// such a multiple brings in no rounding error.
constexpr float kDt = 1.0f / 64;

// --- Bomb jumper -------------------------------------------------------------------

// Steps until the countdown is full; returns that frame's time.
float StepToFullCharge(GadgetWorld& w, game::Chargable* charge) {
  // The limit of 1000 frames, about 15.6 s, makes a countdown that never fills fail the check
  // below instead of hanging the test.
  for (int i = 0; i < 1000 && !charge->IsFullyCharged(); ++i) w.StepTo(w.Now() + kDt);
  EXPECT_TRUE(charge->IsFullyCharged());
  return w.Now();
}

// Both cases arm the bomb by landing and then run the same countdown; they differ only in whether
// the fish is still on the node when it ends. The state is checked in the full frame and again one
// frame later, which pins the explosion to that one frame.
TEST(BombJumper, ExplodesOneFrameAfterFullChargeAndKillsOnlyAFishStillOnIt) {
  struct Case {
    const char* name;
    bool stays;
    std::vector<K> deaths;
  } cases[] = {{"the fish stays", true, {K::JUMPER_BOMB}}, {"the fish has left", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GadgetWorld w;
    auto* charge = w.Get<game::Chargable>("Level/Bomb Jumper");
    game::InteractiveObject* node = w.Node("Level/Bomb Jumper");
    w.LandOn("Level/Bomb Jumper");
    const float landed = w.Now();
    // Leaving comes right after the landing, with no frame between. The countdown must still run
    // to its end, since an armed bomb does not wait for the fish.
    if (!c.stays) w.Leave();
    const float full = StepToFullCharge(w, charge);
    EXPECT_GT(full - landed, charge->timeForCharge);
    // Full in this frame, still armed; the explosion comes in the next.
    EXPECT_EQ(node->interactiveType, K::JUMPER_BOMB);
    // No death may be recorded yet, even for the fish that stays: it dies with the explosion, not
    // with the full charge.
    EXPECT_TRUE(w.deaths.empty());
    w.StepTo(w.Now() + kDt);
    EXPECT_EQ(node->interactiveType, K::JUMPER_BOMB_EXPLODED);
    EXPECT_EQ(w.deaths, c.deaths);
    EXPECT_FALSE(w.Object("Level/Bomb Jumper/bomb")->ActiveSelf());
    EXPECT_EQ(w.Get<engine::Renderer>("Level/Bomb Jumper/platform")->material().color,
              game::JumperBombController::EXPLODED_COLOR);
    EXPECT_EQ(charge->StateCharge(), 0) << "the lamps go out";
  }
}

// One bomb goes through two rounds. It first explodes with nobody on it, so the death recorded
// next can only come from landing on the burnt platform; after ResetBomb() it has to behave like a
// new one.
TEST(BombJumper, AnExplodedPlatformKillsAtOnceAndResetBombArmsItForAFullNewCountdown) {
  GadgetWorld w;
  auto* bomb = w.Get<game::JumperBombController>("Level/Bomb Jumper");
  auto* charge = w.Get<game::Chargable>("Level/Bomb Jumper");
  auto* platform = w.Get<engine::Renderer>("Level/Bomb Jumper/platform");
  // The colour is copied before the explosion changes it, to compare with after the reset.
  const engine::Color original = platform->material().color;
  w.LandOn("Level/Bomb Jumper");
  w.Leave();
  StepToFullCharge(w, charge);
  w.StepTo(w.Now() + kDt);
  ASSERT_EQ(w.Node("Level/Bomb Jumper")->interactiveType, K::JUMPER_BOMB_EXPLODED);

  w.LandOn("Level/Bomb Jumper");
  // No frame is stepped after the landing: the exploded platform kills within the landing itself,
  // and it starts no new countdown.
  EXPECT_EQ(w.deaths, (std::vector<K>{K::JUMPER_BOMB_EXPLODED}));
  EXPECT_FALSE(bomb->IsBombActivated());
  EXPECT_FALSE(w.player->IsAlive());

  bomb->ResetBomb();
  EXPECT_EQ(platform->material().color, original);
  EXPECT_TRUE(w.Object("Level/Bomb Jumper/bomb")->ActiveSelf());
  // The first round's death is dropped and the fish revived by hand, so that the list at the end
  // holds the second round's death alone.
  w.deaths.clear();
  w.player->SetIsAlive(true);
  w.LandOn("Level/Bomb Jumper");
  const float landed = w.Now();
  EXPECT_TRUE(bomb->IsBombActivated());
  // The time is taken from the second landing. Any charge left over from the first round would
  // fill the countdown in less than timeForCharge.
  EXPECT_GT(StepToFullCharge(w, charge) - landed, charge->timeForCharge);
  w.StepTo(w.Now() + kDt);
  EXPECT_EQ(w.deaths, (std::vector<K>{K::JUMPER_BOMB}));
}

// --- Bazooka ------------------------------------------------------------------------

TEST(Bazooka, AHoldReleasedAfterATenthOfASecondOfChargingFiresShakesAndBlowsUpTheMine) {
  GadgetWorld w;
  w.LandOn("Level/Bazuka Jumper");
  auto* bazuka = w.Get<game::JumperBazukaController>("Level/Bazuka Jumper");
  auto* receiver = w.scene().FindComponent<game::CameraShakeReceiver>();
  const float press = 0.5f;
  // The clock stops one frame short of the press, so the finger put down here is handled by the
  // step that ends at 0.5 s, and the times below count from there.
  w.StepTo(press - kDt);
  w.Down(540, 700);
  w.StepTo(press);
  w.StepTo(press + 0.25f);  // holding for 0.05 s
  w.StepTo(press + 0.3f);   // and 0.1 s
  EXPECT_TRUE(w.Get<game::Chargable>("Level/Bazuka Jumper")->IsCharging()) << "the hold charges";
  w.Up(540, 700);
  w.StepTo(press + 0.3f + kDt);
  EXPECT_EQ(bazuka->Shots(), 1);
  EXPECT_TRUE(w.Get<game::Bomb>("Level/Mine")->HasExploded());
  EXPECT_FALSE(w.Object("Level/Mine/avatar")->ActiveSelf());
  EXPECT_TRUE(receiver->IsShaking());
  EXPECT_FALSE(w.player->IsFlying()) << "a bazooka's release does not launch the fish";
  EXPECT_EQ(w.Get<game::Chargable>("Level/Bazuka Jumper")->StateCharge(), 0);
}

// A finger down on the fish for `held` seconds, then up: a hold on the jumper it stands on.
void Hold(GadgetWorld& w, float held) {
  w.Down(540, 700);
  w.StepTo(w.Now() + kDt);
  // Time is counted from the frame that handled the press, and the loop ends on the first frame at
  // or past `held`. A hold of 0.3 s thus lasts 20 frames, or 0.3125 s.
  const float from = w.Now();
  while (w.Now() - from < held) w.StepTo(w.Now() + kDt);
  w.Up(540, 700);
  w.StepTo(w.Now() + kDt);
}

// The shot shakes the camera on its own, whatever the bazooka aims at: Cat
// House aims at a house, which does not shake when it falls in, and the
// bazooka may aim at nothing.
TEST(Bazooka, ItsOwnShotShakesTheCameraWhateverItAimsAt) {
  struct Case {
    const char* name;
    const char* target;
  } cases[] = {{"the house with the cat", "Level/House With Cat"}, {"nothing", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GadgetWorld w;
    auto* bazuka = w.Get<game::JumperBazukaController>("Level/Bazuka Jumper");
    // This replaces the target set in the scene. With nullptr the shot has nothing to blow up, so
    // a shake can only come from the bazooka itself.
    bazuka->targetExplosive = c.target ? w.Get<game::ExplosiveObject>(c.target) : nullptr;
    auto* receiver = w.scene().FindComponent<game::CameraShakeReceiver>();
    w.LandOn("Level/Bazuka Jumper");
    // A hold charges only after its first 0.2 s, so the 0.3125 s this one really lasts leaves
    // about 0.11 s of charging, just over the tenth of a second a shot needs.
    Hold(w, 0.3f);
    ASSERT_EQ(bazuka->Shots(), 1);
    EXPECT_TRUE(receiver->IsShaking());
    if (c.target) {
      EXPECT_TRUE(bazuka->targetExplosive->HasExploded());
    }
  }
}

// After a shot the lamps are out and the charge is over: the next hold
// lights its first lamp only a quarter of the charge time after it begins
// to charge, as the first hold did.
TEST(Bazooka, AShotPutsTheLampsOutAndTheNextHoldChargesFromZero) {
  GadgetWorld w;
  auto* bazuka = w.Get<game::JumperBazukaController>("Level/Bazuka Jumper");
  auto* charger = w.Get<game::Chargable>("Level/Bazuka Jumper");
  // Counts the lamps whose colour equals the charged colour; each comparison adds 0 or 1.
  auto lit = [&] {
    int n = 0;
    for (const engine::Renderer* lamp : charger->chargingRenderers) n += lamp->material().color == game::Const::CHARGED_COLOR;
    return n;
  };
  w.LandOn("Level/Bazuka Jumper");
  w.Down(540, 700);
  w.StepTo(w.Now() + kDt);
  const float down = w.Now();
  while (w.Now() - down < 0.6f) w.StepTo(w.Now() + kDt);
  ASSERT_EQ(lit(), 3) << "0.4 s of charging lights all three lamps";
  w.Up(540, 700);
  w.StepTo(w.Now() + kDt);
  ASSERT_EQ(bazuka->Shots(), 1);
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(charger->StateCharge(), 0);
  EXPECT_FALSE(charger->IsCharging());

  w.Down(540, 700);
  w.StepTo(w.Now() + kDt);
  // -1 stands for "not charging yet". The search below gives up after 64 frames, one second, and
  // the assertion after it then fails instead of measuring from a false start.
  float charging = -1;  // when the hold began to charge
  for (int i = 0; i < 64 && charging < 0; ++i) {
    w.StepTo(w.Now() + kDt);
    if (charger->IsCharging()) charging = w.Now();
  }
  ASSERT_GE(charging, 0);
  // The dark period is checked only up to one frame before the quarter mark, so that rounding at
  // the mark itself cannot decide the test.
  while (w.Now() - charging < 0.25f * charger->timeForCharge - kDt) {
    EXPECT_EQ(lit(), 0) << w.Now() - charging << " s into the charge";
    EXPECT_EQ(charger->StateCharge(), 0);
    w.StepTo(w.Now() + kDt);
  }
  // The loop ended less than one frame before the quarter mark or right at that distance, so two
  // more frames land at least one frame past it, where the first lamp must be lit.
  w.StepTo(w.Now() + 2 * kDt);
  EXPECT_EQ(lit(), 1);
  w.Up(540, 700);
  w.StepTo(w.Now() + kDt);
  EXPECT_EQ(bazuka->Shots(), 2);
}

// The direction to the mine is taken once, before any animation. The first pass checks the aim at
// rest, the second checks it 8 frames into the swipe's spring against that same direction.
TEST(Bazooka, TheBarrelPointsAtItsTargetInThePlaneOfTheScreenAndKeepsItsAim) {
  GadgetWorld w;
  engine::GameObject* tube = w.Object("Level/Bazuka Jumper/Barrel/tube");
  const engine::Vec3 toTarget = glm::normalize(w.Object("Level/Mine")->Position() - tube->Position());
  for (int frame = 0; frame < 2; ++frame) {
    // Both vectors have length 1, so a dot product of 1 means that the tube's up axis points
    // straight at the target.
    EXPECT_NEAR(glm::dot(tube->Up(), toTarget), 1.0f, 1e-4);
    // The absolute value accepts a tube facing either way along z; both lie flat in the plane of
    // the screen.
    EXPECT_NEAR(std::fabs(tube->Forward().z), 1.0f, 1e-4) << "drawn flat, not edge-on";
    // A swipe's spring animation does not turn the barrel.
    w.Node("Level/Bazuka Jumper")->Act(Phase::SWIPE_RIGHT);
    w.StepFrames(8);
  }
}

// --- Mine, house, button ---------------------------------------------------------------

// Puts the fish on the volume of `path`, then away, `times` times.
void Touch(GadgetWorld& w, const std::string& path, int times) {
  for (int i = 0; i < times; ++i) {
    w.player->gameObject().SetPosition(w.Object(path)->Position());
    w.StepFrames(3);
    // The fish is moved far off between visits so that the next one is a new contact; if it
    // stayed, a second visit would only continue the first.
    w.player->gameObject().SetPosition({-50, -50, 0});
    w.StepFrames(3);
  }
}

// Each object is visited twice, because one visit could not tell a mine that kills once from a cat
// that kills every time. The expected list holds one entry per death, in order.
TEST(Explosives, KillOnContactUntilSetOffAndMinesKillOnce) {
  struct Case {
    const char* name;
    const char* object;
    bool setOffFirst;
    std::vector<K> deaths;
  } cases[] = {
      {"a mine kills once, then is spent", "Level/Mine", false, {K::JUMPER_BOMB}},
      {"a mine set off first is harmless", "Level/Mine", true, {}},
      {"the cat kills on every contact", "Level/House With Cat", false, {K::HOUSE_WITH_CAT_ZONE, K::HOUSE_WITH_CAT_ZONE}},
      {"a house blown up first is harmless", "Level/House With Cat", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GadgetWorld w;
    w.player->processTouchesHere = false;
    auto* explosive = w.Get<game::ExplosiveObject>(c.object);
    if (c.setOffFirst) {
      explosive->Explode();
      w.StepFrames(2);
    }
    Touch(w, c.object, 2);
    EXPECT_EQ(w.deaths, c.deaths);
    const bool mine = std::string(c.object) == "Level/Mine";
    // The mine ends up exploded in both of its cases, while the house does so only when it was set
    // off by hand: its cat kills without the house falling in.
    EXPECT_EQ(explosive->HasExploded(), c.setOffFirst || mine) << "a mine touched goes off too";
  }
}

// A spent mine set off again (a second bazooka shot, the button's jumper
// landed on once more) plays nothing and shakes nothing.
TEST(Explosives, ASpentMineDoesNotGoOffAgain) {
  GadgetWorld w;
  auto* mine = w.Get<game::Bomb>("Level/Mine");
  auto* sound = w.Get<engine::AudioSource>("Level/Mine");
  auto* receiver = w.scene().FindComponent<game::CameraShakeReceiver>();
  mine->Explode();
  // No frame is stepped before these checks: effect, sound and shake all start inside Explode().
  ASSERT_EQ(mine->effect->PlayCount(), 1);
  ASSERT_EQ(sound->PlayCount(), 1);
  ASSERT_TRUE(receiver->IsShaking());
  // The first shake has to die down before the mine is set off again, or its remainder would look
  // like a new one.
  w.StepTo(w.Now() + 0.25f);
  ASSERT_FALSE(receiver->IsShaking());
  for (int again = 0; again < 2; ++again) {
    mine->Explode();
    w.StepTo(w.Now() + kDt);
    EXPECT_EQ(mine->effect->PlayCount(), 1);
    EXPECT_EQ(sound->PlayCount(), 1);
    EXPECT_FALSE(receiver->IsShaking());
    EXPECT_FALSE(w.Object("Level/Mine/avatar")->ActiveSelf());
  }
}

TEST(Explosives, TheCatAttacksTheFishItKills) {
  GadgetWorld w;
  Touch(w, "Level/House With Cat", 1);
  w.StepFrames(2);
  EXPECT_TRUE(w.Get<engine::Animator>("Level/House With Cat/cat")->IsInState("Pounce"));
  EXPECT_EQ(w.Get<engine::AudioSource>("Level/House With Cat/cat")->PlayCount(), 1) << "and cries out";
}

TEST(ExplodeButton, EveryLandingPushesTheButtonAndSetsOffTheExplosiveAgain) {
  GadgetWorld w;
  auto* house = w.Get<game::HouseWithCat>("Level/House With Cat");
  auto* button = w.Get<game::ExplodeButton>("Level/Button Jumper/button");
  w.Get<game::Bomb>("Level/Mine")->Explode();  // it sits on the button jumper's landing point
  // The second landing needs no Leave() before it: LandOn() clears isCurrent on the node the fish
  // stands on and sets it again, which makes it a new landing.
  for (int landing = 0; landing < 2; ++landing) {
    w.LandOn("Level/Button Jumper");
    EXPECT_TRUE(button->IsPushed());
    EXPECT_TRUE(house->HasExploded());
    // The push and the explosion show at once, but the house's animation needs these frames to
    // reach its broken state.
    w.StepFrames(30);
    EXPECT_TRUE(w.Get<engine::Animator>("Level/House With Cat/house")->IsInState("Broken"));
  }
  // The house is set off twice here, so the check asks for at least one sound and does not fix the
  // number.
  EXPECT_GE(w.Get<engine::AudioSource>("Level/House With Cat/house")->PlayCount(), 1) << "the house falls in audibly";
  EXPECT_TRUE(w.deaths.empty());
}

// --- Cannon -----------------------------------------------------------------------

// The fish sits on the barrel while it aims, and the shot shakes the camera.
TEST(Cannon, TheFishRidesTheBarrelWhileItTurnsAndTheShotShakesTheCamera) {
  GadgetWorld w;
  w.LandOn("Level/Cannon");
  w.StepFrames(2);
  engine::GameObject* seat = w.Object("Level/Cannon/Barrel/seat");
  // This is a copy of the seat's place before the turn; the later checks measure against it how
  // far the barrel has moved.
  const engine::Vec3 leftSeat = seat->Position();
  EXPECT_NEAR(glm::length(w.player->gameObject().Position() - leftSeat), 0, 1e-4);
  w.Node("Level/Cannon")->Act(Phase::TAP);  // aim up
  w.StepFrames(40);
  // Without this check the next ones would also pass on a barrel that never turned, since the fish
  // would simply still be sitting where it landed.
  EXPECT_GT(glm::length(seat->Position() - leftSeat), 0.3f) << "the seat turned with the barrel";
  EXPECT_NEAR(glm::length(w.player->gameObject().Position() - seat->Position()), 0, 1e-4);
  // A quaternion and its negative describe the same rotation, so a dot product of 1 or -1 means
  // that the fish is turned exactly as the seat is.
  EXPECT_NEAR(std::fabs(glm::dot(w.player->gameObject().Rotation(), seat->Rotation())), 1, 1e-4);
  w.Node("Level/Cannon")->Act(Phase::HOLD_UP);
  EXPECT_TRUE(w.scene().FindComponent<game::CameraShakeReceiver>()->IsShaking());
}

// --- Every kind ---------------------------------------------------------------------

TEST(GadgetJumpers, ASwipeSpringsThePlatformAndPlaysTheJumpSoundOnEveryKind) {
  const char* jumpers[] = {"Level/Start", "Level/Bomb Jumper", "Level/Bazuka Jumper", "Level/Button Jumper",
                           "Level/Zone/In", "Level/Zone/Out", "Level/Moving Support/Mover/Jumper"};
  for (const char* path : jumpers) {
    SCOPED_TRACE(path);
    GadgetWorld w;
    auto* sound = w.Get<engine::AudioSource>(path);
    // The count is compared with its value before the swipe, so sounds played while the scene
    // started do not matter.
    const int before = sound->PlayCount();
    w.Node(path)->Act(Phase::SWIPE_LEFT);
    // The sound is counted straight after Act(), while the animator is given two frames to enter
    // its spring state.
    EXPECT_EQ(sound->PlayCount(), before + 1);
    w.StepFrames(2);
    EXPECT_TRUE(w.Get<engine::Animator>(path)->IsInState("Spring Left"));
  }
}

// The helmet keeps out every death but a lethal node, and every hurt.
TEST(Helmet, ProtectsAgainstEachHazard) {
  struct Case {
    const char* name;
    std::function<void(GadgetWorld&)> meet;
  } cases[] = {
      {"mine", [](GadgetWorld& w) { Touch(w, "Level/Mine", 1); }},
      {"house with cat", [](GadgetWorld& w) { Touch(w, "Level/House With Cat", 1); }},
      {"killer", [](GadgetWorld& w) { Touch(w, "Level/Killer", 1); }},
      {"bomb jumper", [](GadgetWorld& w) {
         w.LandOn("Level/Bomb Jumper");
         // These frames have to outlast the countdown and the one frame after it; otherwise the
         // fish without a helmet would still be alive at the check.
         w.StepFrames(128);
       }},
  };
  for (const Case& c : cases) {
    // The run without the helmet proves that the hazard really kills; only then does surviving it
    // with the helmet mean anything.
    for (bool helmet : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (helmet ? " with the helmet" : " without"));
      GadgetWorld w;
      w.player->processTouchesHere = false;
      w.StepTo(game::Player::HURT_DELAY + 0.5f);  // past the hurt delay of the start
      if (helmet) w.player->ActivateHelmet();
      c.meet(w);
      // One flag gives both expectations: without the helmet the fish is dead, and with it the
      // fish lives and the helmet is still active afterwards, so a single hazard does not use it
      // up.
      EXPECT_EQ(w.player->IsAlive(), helmet);
      EXPECT_EQ(w.player->helmet->IsActive(), helmet);
    }
  }
}

}  // namespace
