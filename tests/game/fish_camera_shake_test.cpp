// The camera shake of shots and explosions, and the killer's hurt.
#include "engine/collider.h"
#include "engine/render.h"
#include "fish_world.h"
#include "level/killer.h"
#include "player/camera_shake.h"

namespace {

using fish_testing::FishWorld;
using game::CameraShakeReceiver;
using game::CameraShakeTransmitter;

// A camera with the receiver and a separate cannon with the transmitter. The two are never linked
// here, so a shake that reaches the camera shows that the transmitter found the receiver by
// itself.
struct ShakeWorld {
  ShakeWorld() {
    engine::GameObject* camera = world.scene().CreateObject("Camera");
    vcam = camera->AddComponent<engine::VirtualCamera>();
    // Must be set before the first frame: the receiver takes these gains as the strength of its
    // shakes and then sets the camera's own to zero until one starts.
    vcam->noise = {2.5f, 9.0f};
    receiver = camera->AddComponent<CameraShakeReceiver>();
    transmitter = world.scene().CreateObject("Cannon")->AddComponent<CameraShakeTransmitter>();
    world.StepTo(1.0f / 64);
  }
  bool Shaking() const { return vcam->noise.amplitudeGain != 0; }
  FishWorld world;
  engine::VirtualCamera* vcam = nullptr;
  CameraShakeReceiver* receiver = nullptr;
  CameraShakeTransmitter* transmitter = nullptr;
};

TEST(CameraShake, TheCameraRestsUntilAShakeAndThenUsesTheGainsItsDataGave) {
  ShakeWorld s;
  EXPECT_FALSE(s.Shaking());
  EXPECT_EQ(s.vcam->noise.frequencyGain, 0);
  EXPECT_TRUE(s.world.runtime->log().Contains("Aplitude=2.5; frequency=9"));
  EXPECT_TRUE(s.world.runtime->log().Contains("CameraShakeReceiver is null:false"));
  s.transmitter->Shake();
  EXPECT_EQ(s.vcam->noise.amplitudeGain, 2.5f);
  EXPECT_EQ(s.vcam->noise.frequencyGain, 9.0f);
  EXPECT_TRUE(s.world.runtime->log().Contains("Start shaking..."));
}

// Each case shakes at the given times and looks at the camera at others.
TEST(CameraShake, LastsUntilTheFirstFrameMoreThanTheDurationAfterTheLastShake) {
  struct Probe {
    float time;
    bool shaking;
  };
  // Shakes and probes must each be in rising time order. A shake at 0.25 ends after 0.25 + 0.12 =
  // 0.37, so 0.36 still shakes and 0.38 doesn't. A second one at 0.35 moves the end to 0.47,
  // between the probes at 0.46 and 0.48.
  struct Case {
    const char* name;
    std::vector<float> shakes;
    std::vector<Probe> probes;
  } cases[] = {
      {"one shake lasts 0.12 s", {0.25f}, {{0.30f, true}, {0.36f, true}, {0.38f, false}}},
      {"two shakes 0.1 s apart make one of 0.22 s", {0.25f, 0.35f}, {{0.30f, true}, {0.38f, true}, {0.46f, true}, {0.48f, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShakeWorld s;
    std::size_t next = 0;
    for (const Probe& p : c.probes) {
      // Plays the shakes due before this probe, each at its own time. The index lives outside the
      // probe loop, so no shake is played twice: in the second case the probe at 0.30 plays only
      // the first shake, and the one at 0.38 plays the second.
      while (next < c.shakes.size() && c.shakes[next] < p.time) {
        s.world.StepTo(c.shakes[next++]);
        s.receiver->Shake();
      }
      s.world.StepTo(p.time);
      EXPECT_EQ(s.Shaking(), p.shaking) << "at " << p.time;
    }
  }
}

TEST(CameraShake, ATransmitterWithoutAReceiverDoesNothing) {
  FishWorld world;
  auto* transmitter = world.scene().CreateObject("Cannon")->AddComponent<CameraShakeTransmitter>();
  transmitter->Shake();  // before its first activation too
  world.StepTo(1.0f / 64);
  EXPECT_TRUE(world.runtime->log().Contains("CameraShakeReceiver is null:true"));
  transmitter->Shake();
}

// Checks the gains in the scene's own data: with either at zero the receiver would still run its
// shakes, but the picture would not move.
TEST(CameraShake, TheGameplayCameraShakesVisibly) {
  FishWorld world;
  world.runtime->LoadScene("Gameplay");
  world.StepFrames(2);
  auto* receiver = world.scene().FindComponent<CameraShakeReceiver>();
  ASSERT_NE(receiver, nullptr);
  EXPECT_GT(receiver->Amplitude(), 0);
  EXPECT_GT(receiver->Frequency(), 0);
}

// The killer hurts on every contact; the fish's hurt delay decides what counts.
TEST(Killer, HurtsOnEveryContactWithTheFishAndIgnoresOtherTags) {
  FishWorld world;
  int hurts = 0;
  game::Player::hurtDelegate.Subscribe([&] { ++hurts; });
  engine::GameObject* killerObject = world.scene().CreateObject("Killer");
  killerObject->AddComponent<engine::Collider2D>();
  killerObject->AddComponent<game::Killer>();
  engine::GameObject* fish = world.scene().CreateObject("Fish");
  fish->SetTag("Player");
  fish->AddComponent<engine::Collider2D>();
  engine::GameObject* rock = world.scene().CreateObject("Rock");
  rock->SetTag("Obstacle");
  rock->AddComponent<engine::Collider2D>();
  // Kept far from the killer until the end, so that the counts in the loop come from the fish
  // alone.
  rock->SetPosition({0, 50, 0});
  float t = 0;
  auto step = [&] {
    t += 0.02f;
    world.StepTo(t);
  };
  step();
  // Moving the fish away between rounds makes each return a new contact. The count is read after
  // two steps in touch, so it also shows that staying in contact adds no second hurt.
  for (int contact = 1; contact <= 3; ++contact) {
    fish->SetPosition({0, 0, 0});
    step();
    step();
    EXPECT_EQ(hurts, contact);
    fish->SetPosition({0, 100, 0});
    step();
    step();
  }
  // The fish is now 100 units away, so any further hurt could only come from the rock.
  rock->SetPosition({0, 0, 0});
  step();
  step();
  EXPECT_EQ(hurts, 3);
}

}  // namespace
