// The fish's life: hurts and lives, the helmet, deaths, the win, landings
// and their sounds.
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "fish_world.h"
#include "player/fish_animator.h"
#include "player/helmet.h"

namespace {

using fish_testing::FishWorld;
using fish_testing::Node;
using game::InteractiveObjectType;
using game::Phase;
using game::Player;

// A fish resting on a jumper, with the causes of its deaths recorded. Hurts and deaths are raised
// through the static delegates of Player, so the tests need no real bomb or trap to cause them.
struct LifeWorld {
  LifeWorld() {
    start = world.AddNode("Start", InteractiveObjectType::JUMPER_SIMPLE, {0, 0, 0});
    player = world.AddFish(start.node);
    world.StepTo(0.25f);
    // The handler writes through this, so a LifeWorld must stay where it was built and not be
    // copied or moved. Only deaths after the first frame are recorded.
    deaths = Player::deathDelegate.Subscribe([this](InteractiveObjectType cause) { causes.push_back(cause); });
  }
  engine::AudioSource& audio() { return *player->gameObject().GetComponent<engine::AudioSource>(); }
  game::Helmet& helmet() { return *player->helmet; }
  void HurtAt(float t) {
    // The clock moves first, because whether a hurt counts depends on the time since the last one
    // that counted.
    world.StepTo(t);
    Player::hurtDelegate.Raise();
  }

  FishWorld world;
  Node start{};
  Player* player = nullptr;
  std::vector<InteractiveObjectType> causes;
  engine::Subscription deaths = 0;
};

TEST(FishLife, OnABossLevelHurtsCountOncePerHurtDelay) {
  LifeWorld w;
  w.player->SetBossMode();
  ASSERT_EQ(w.player->Lifes(), 3);
  struct Hurt {
    float at;
    int lifes;
  };
  // The hurt at 4 comes 1 s after the one at 3 and is ignored. The one at 5.5 counts, being 2.5 s
  // after 3, although it is only 1.5 s after the ignored hurt: an ignored hurt does not restart
  // the delay. Zero lives is still alive; death comes when the count drops to -1.
  for (const Hurt h : {Hurt{3, 2}, Hurt{4, 2}, Hurt{5.5f, 1}, Hurt{8, 0}, Hurt{11, -1}}) {
    w.HurtAt(h.at);
    EXPECT_EQ(w.player->Lifes(), h.lifes) << "hurt at " << h.at;
    EXPECT_EQ(w.causes.empty(), h.lifes >= 0) << "hurt at " << h.at;
  }
  EXPECT_EQ(w.causes, (std::vector<InteractiveObjectType>{InteractiveObjectType::DEATH}));
  EXPECT_FALSE(w.player->IsAlive());
  // Four of the five hurts count, at 3, 5.5, 8 and 11; the ignored one makes no sound.
  EXPECT_EQ(w.audio().PlayCount(), 4);  // the fatal hurt sounds too
  EXPECT_EQ(w.audio().LastPlayed(), w.world.sounds->playerHurt);
  EXPECT_TRUE(w.world.runtime->log().Contains("Lifes: 2"));
  EXPECT_TRUE(w.world.runtime->log().Contains("Lifes: -1"));
}

TEST(FishLife, AHurtExactlyTwoSecondsAfterTheLastIsIgnored) {
  LifeWorld w;
  w.player->SetBossMode();
  w.HurtAt(3);
  w.HurtAt(5);
  EXPECT_EQ(w.player->Lifes(), 2);
  // 2.25 s after the hurt at 3 that counted, and only 0.25 s after the ignored one.
  w.HurtAt(5.25f);
  EXPECT_EQ(w.player->Lifes(), 1);
}

// Lives start at 0 here, so one hurt takes them to -1, the same limit that kills on a boss level.
TEST(FishLife, InASimpleLevelTheFirstHurtKillsAFishWithoutLives) {
  LifeWorld w;
  w.player->SetSimpleMode();
  w.HurtAt(3);
  EXPECT_EQ(w.player->Lifes(), -1);
  EXPECT_EQ(w.causes, (std::vector<InteractiveObjectType>{InteractiveObjectType::DEATH}));
}

TEST(FishLife, SimpleModeKeepsLivesAndBoughtLivesAdd) {
  LifeWorld w;
  w.player->SetBossMode();
  // Returns the new total: the 3 lives of boss mode plus 2.
  EXPECT_EQ(w.player->IncreaseLifes(2), 5);
  w.player->SetSimpleMode();
  EXPECT_FALSE(w.player->IsBossMode());
  EXPECT_EQ(w.player->Lifes(), 5);
}

TEST(FishHelmet, ProtectsAtOnceAndShowsItsModelASecondLater) {
  LifeWorld w;
  EXPECT_FALSE(w.helmet().IsActive());
  EXPECT_FALSE(w.helmet().gameObject().ActiveSelf());
  w.world.StepTo(3);
  w.player->ActivateHelmet();
  EXPECT_TRUE(w.helmet().IsActive());
  EXPECT_TRUE(w.helmet().gameObject().ActiveSelf());
  EXPECT_FALSE(w.helmet().Model()->ActiveSelf());
  // The model hangs two levels below the bone, with one object in between, so it moves with the
  // bone.
  EXPECT_EQ(w.helmet().Model()->Parent()->Parent(), w.player->parentBoneForHelmet);
  // Within the first second a bomb, the cat and a hurt do nothing.
  w.world.StepTo(3.5f);
  Player::deathDelegate.Raise(InteractiveObjectType::JUMPER_BOMB);
  Player::deathDelegate.Raise(InteractiveObjectType::HOUSE_WITH_CAT_ZONE);
  // With 0 lives a counted hurt would kill, so the helmet must block it before the count changes.
  // A blocked hurt also makes no sound.
  Player::hurtDelegate.Raise();
  EXPECT_TRUE(w.player->IsAlive());
  EXPECT_TRUE(w.helmet().IsActive());
  EXPECT_EQ(w.player->Lifes(), 0);
  EXPECT_EQ(w.audio().PlayCount(), 0);
  EXPECT_FALSE(w.helmet().Model()->ActiveSelf());
  w.world.StepTo(4.05f);
  EXPECT_TRUE(w.helmet().Model()->ActiveSelf());
}

// The cause decides: the helmet that stops JUMPER_BOMB does not stop DEATH. By 2 s the model is
// already showing, so both the helmet's object and its model have to be switched off.
TEST(FishHelmet, ALethalObjectKillsThroughItAndTakesItOff) {
  LifeWorld w;
  w.player->ActivateHelmet();
  w.world.StepTo(2);
  Player::deathDelegate.Raise(InteractiveObjectType::DEATH);
  EXPECT_FALSE(w.player->IsAlive());
  EXPECT_FALSE(w.helmet().IsActive());
  EXPECT_FALSE(w.helmet().gameObject().ActiveSelf());
  EXPECT_FALSE(w.helmet().Model()->ActiveSelf());
}

// The first helmet would show its model at 1 + 1 = 2 s, the second at 1.75 + 1 = 2.75 s. At 2.25 s
// a model could only come from the first delay, had Restart left it running.
TEST(FishHelmet, TakingItOffCancelsThePendingModel) {
  LifeWorld w;
  w.world.StepTo(1);
  w.player->ActivateHelmet();
  w.world.StepTo(1.5f);
  w.player->Restart();
  w.world.StepTo(1.75f);
  w.player->ActivateHelmet();
  // The first purchase's second has passed, the second one's has not.
  w.world.StepTo(2.25f);
  EXPECT_FALSE(w.helmet().Model()->ActiveSelf());
  w.world.StepTo(2.8f);
  EXPECT_TRUE(w.helmet().Model()->ActiveSelf());
}

TEST(FishHelmet, PutOnBeforeTheFirstFrameStaysOn) {
  // Uses a bare FishWorld, because LifeWorld has already stepped a frame. Nothing that runs in the
  // first frame may take off a helmet put on before it.
  FishWorld world;
  Node start = world.AddNode("Start", InteractiveObjectType::JUMPER_SIMPLE, {0, 0, 0});
  Player* fish = world.AddFish(start.node);
  fish->ActivateHelmet();
  world.StepTo(1.5f);
  EXPECT_TRUE(fish->helmet->IsActive());
  EXPECT_TRUE(fish->helmet->Model()->ActiveSelf());
}

TEST(FishLife, RestartParksTheFishUprightAliveAndBareHeaded) {
  LifeWorld w;
  w.player->ActivateHelmet();
  // A tilt for Restart to undo; without it the rotation check would prove nothing.
  w.player->gameObject().SetEulerAngles({0, 0, 40});
  Player::deathDelegate.Raise(InteractiveObjectType::DEATH);
  w.player->Restart();
  EXPECT_EQ(w.player->gameObject().Position(), engine::Vec3(0, 8, 0));
  EXPECT_EQ(w.player->gameObject().Rotation(), engine::IdentityRotation());
  EXPECT_TRUE(w.player->IsAlive());
  EXPECT_FALSE(w.helmet().IsActive());
}

TEST(FishLife, DeactivationStopsCarryingTheFishAndPausesTheFlight) {
  LifeWorld w;
  w.start.node->isFollowLandingObject = true;
  w.player->Activate(false);
  EXPECT_FALSE(w.player->IsAlive());
  EXPECT_FALSE(w.start.node->isFollowLandingObject);
  EXPECT_TRUE(w.world.fly->IsPaused());
}

TEST(FishSounds, LandingSlapsComeAtMostEveryHalfSecond) {
  struct Case {
    float gap;
    int slaps;
  };
  // Gaps of 0.4 s and 0.6 s lie on either side of the half second. Which slap is played is left
  // open, so the test only asks that it comes from the list.
  for (const Case c : {Case{0.4f, 1}, Case{0.6f, 2}}) {
    SCOPED_TRACE(c.gap);
    LifeWorld w;
    w.world.StepTo(3);
    w.player->PlaySlapSound();
    w.world.StepTo(3 + c.gap);
    w.player->PlaySlapSound();
    EXPECT_EQ(w.audio().PlayCount(), c.slaps);
    const auto& slaps = w.world.sounds->slapList;
    EXPECT_NE(std::find(slaps.begin(), slaps.end(), w.audio().LastPlayed()), slaps.end());
  }
}

// A fish standing on `from` swipes right towards `to` and lands.
void JumpRight(FishWorld& world, Node from, Node to) {
  // Both slots lead to the same node, so the swipe reaches it wherever it stands; one test puts it
  // on the left. This replaces any successors the node had.
  from.node->nextObjects = {to.node, to.node};
  world.player->currentInteractiveObject = from.node;
  // Renews the preview for the successors just set. A flight needs a track of the last preview, so
  // without this the swipe could not launch the fish.
  world.player->Activate(true);
  world.Down(500, 600);
  // Press and release are 0.05 s apart, well under the hold delay, so 100 px reads as a swipe and
  // not as a hold.
  world.StepTo(world.Now() + 0.05f);
  world.Up(600, 600);
  world.StepTo(world.Now() + 0.05f);
  // A failed ASSERT leaves only this helper, and the calling test runs on, so callers check for
  // themselves where the fish ended up.
  ASSERT_TRUE(world.player->IsFlying());
  while (world.player->IsFlying()) world.StepTo(world.Now() + 1.0f / 64);
}

// The finish greets the fish with the aquarium's sound (the win) instead.
TEST(FishSounds, ALandingSlapsOnEveryKindButTheFinish) {
  struct Case {
    InteractiveObjectType kind;
    bool slap;
  };
  for (const Case c : {Case{InteractiveObjectType::JUMPER_SIMPLE, true}, Case{InteractiveObjectType::CANNON, true},
                       Case{InteractiveObjectType::FINISH, false}}) {
    SCOPED_TRACE(game::InteractiveObjectTypeName(c.kind));
    LifeWorld w;
    w.world.StepTo(3);
    Node target = w.world.AddNode("Target", c.kind, {3, 0, 0});
    JumpRight(w.world, w.start, target);
    ASSERT_EQ(w.player->currentInteractiveObject, target.node);
    const auto& slaps = w.world.sounds->slapList;
    const bool lastIsSlap = std::find(slaps.begin(), slaps.end(), w.audio().LastPlayed()) != slaps.end();
    EXPECT_EQ(lastIsSlap, c.slap);
    EXPECT_EQ(w.audio().PlayCount(), 1) << "the slap or the aquarium, not both";
  }
}

TEST(FishLanding, ALevelPoseIsWithinTwoDegreesReadInZeroTo360) {
  struct Case {
    float tilt;
    bool horizontal;
  };
  // The tilt is compared as a plain number: 359 is one degree from level on the circle but far
  // above 2, so it does not count as horizontal, while 1 does.
  for (const Case c : {Case{359, false}, Case{1, true}, Case{0, true}, Case{2.5f, false}}) {
    SCOPED_TRACE(c.tilt);
    LifeWorld w;
    Node target = w.world.AddNode("Target", InteractiveObjectType::JUMPER_SIMPLE, {3, 0, 0});
    engine::GameObject* seat = w.world.scene().CreateObject("Seat", &target.node->gameObject());
    seat->SetEulerAngles({0, 0, c.tilt});
    // The fish takes the pose of the landing object, so the seat's tilt becomes its own.
    target.node->landingObject = seat;
    JumpRight(w.world, w.start, target);
    EXPECT_EQ(w.player->currentInteractiveObject, target.node);
    auto* animator = w.player->GetFishAnimator()->gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetBool(game::FishAnimator::HORIZONTAL_PARAM), c.horizontal);
  }
}

TEST(FishLanding, OnAFinishTheWinComesFirstThenTheFinishHearsTheLanding) {
  LifeWorld w;
  Node finish = w.world.AddNode("Finish", InteractiveObjectType::FINISH, {3, 0, 0});
  // Both start at values the checks below refuse, so a win that is never raised fails the test
  // too.
  std::size_t heardAtWin = 99;
  bool aliveAtWin = true;
  Player::winDelegate.Subscribe([&] {
    heardAtWin = finish.reaction->heard.size();
    aliveAtWin = w.player->IsAlive();
  });
  w.world.StepTo(3);
  JumpRight(w.world, w.start, finish);
  EXPECT_EQ(heardAtWin, 0u);
  EXPECT_FALSE(aliveAtWin);
  EXPECT_EQ(finish.reaction->Phases(), (std::vector<Phase>{Phase::LANDING}));
  EXPECT_FALSE(w.player->processTouchesHere);
  EXPECT_EQ(w.world.fly->CurrentTrackAmount(), 0);
  // The aquarium, and no slap.
  EXPECT_EQ(w.audio().PlayCount(), 1);
  EXPECT_EQ(w.audio().LastPlayed(), w.world.sounds->aquarium);
}

TEST(FishLanding, OnADeathObjectTheFishDiesWithCauseDeath) {
  LifeWorld w;
  Node death = w.world.AddNode("Death", InteractiveObjectType::DEATH, {-3, 0, 0});
  // Landing on a death object kills through the helmet, as raising DEATH directly does.
  w.player->ActivateHelmet();
  w.world.StepTo(3);
  JumpRight(w.world, w.start, death);
  EXPECT_EQ(w.causes, (std::vector<InteractiveObjectType>{InteractiveObjectType::DEATH}));
  EXPECT_FALSE(w.player->IsAlive());
  EXPECT_FALSE(w.helmet().IsActive());
  EXPECT_FALSE(w.player->GetFishAnimator()->IsAlive());
  EXPECT_EQ(w.world.fly->CurrentTrackAmount(), 0);
  // Unlike the finish, a death object is not told of the landing.
  EXPECT_TRUE(death.reaction->heard.empty());
}

TEST(FishLanding, BombAndButtonJumpersHearTheLandingAndShowTwoTracks) {
  for (const auto kind : {InteractiveObjectType::JUMPER_BOMB, InteractiveObjectType::JUMPER_EXPLODE_BUTTON,
                          InteractiveObjectType::JUMPER_BOMB_EXPLODED, InteractiveObjectType::JUMPER_SIMPLE}) {
    SCOPED_TRACE(game::InteractiveObjectTypeName(kind));
    LifeWorld w;
    Node target = w.world.AddNode("Target", kind, {3, 0, 0});
    Node far = w.world.AddNode("Far", InteractiveObjectType::TELEPORT, {6, 0, 0});
    // Must be set before the landing, which builds the preview from these two slots. The simple
    // jumper is the control case: it shows two tracks as well but hears no LANDING.
    target.node->nextObjects = {w.start.node, far.node};
    w.start.node->nextObjects = {target.node, target.node};
    w.world.StepTo(3);
    JumpRight(w.world, w.start, target);
    const bool hears = kind != InteractiveObjectType::JUMPER_SIMPLE;
    EXPECT_EQ(target.reaction->Phases(), hears ? std::vector<Phase>{Phase::LANDING} : std::vector<Phase>{});
    EXPECT_EQ(w.world.fly->CurrentTrackAmount(), 2);
    EXPECT_EQ(w.audio().PlayCount(), 1);  // the slap
  }
}

}  // namespace
