#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine_components.h"
#include "engine/physics.h"
#include "engine/runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What a test does when a listener hears a contact (destroy, deactivate...).
using Reaction = std::function<void(GameObject& self, const Contact& c, bool enter)>;

// Writes every contact it hears as "<object> enter <other>" or "... exit ...".
class Listener : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  Reaction* reaction = nullptr;  // owned by the test, so it may destroy us

  void OnTriggerEnter(const Contact& c) override { Hear(c, true); }
  void OnTriggerExit(const Contact& c) override { Hear(c, false); }

 private:
  void Hear(const Contact& c, bool enter) {
    if (journal) journal->push_back(gameObject().Name() + (enter ? " enter " : " exit ") + c.other->Name());
    if (reaction && *reaction) (*reaction)(gameObject(), c, enter);  // nothing of `this` after this line
  }
};

// Moves its object in its per-frame tick, as projectiles of the game do.
class Mover : public Component {
 public:
  Vec3 velocity{0, 0, 0};
  void Tick() override { gameObject().SetPosition(gameObject().Position() + velocity * DeltaTime()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    RegisterEngineComponents(registry_);
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{"", "", 1}, registry_);
  }
  ~PhysicsTest() override {
    // Reactions capture the test's locals, which are gone by now.
    reaction_ = nullptr;
    runtime_.reset();
  }

  Scene& scene() { return runtime_->scene(); }
  GameObject* Object(const std::string& name, Vec3 at = Vec3(0), GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent);
    o->SetPosition(at);
    auto* l = o->AddComponent<Listener>();
    l->journal = &journal_;
    l->reaction = &reaction_;
    return o;
  }
  static Collider2D* Circle(GameObject* o, float r, Vec2 offset = Vec2(0)) {
    auto* c = o->AddComponent<Collider2D>();
    c->radius = r;
    c->offset = offset;
    return c;
  }
  static Collider2D* Box2D(GameObject* o, Vec2 size) {
    auto* c = o->AddComponent<Collider2D>();
    c->shape = Collider2D::Shape::Box;
    c->size = size;
    return c;
  }
  static Collider3D* Sphere(GameObject* o, float r) {
    auto* c = o->AddComponent<Collider3D>();
    c->radius = r;
    return c;
  }
  static Collider3D* Box3D(GameObject* o, Vec3 size) {
    auto* c = o->AddComponent<Collider3D>();
    c->shape = Collider3D::Shape::Box;
    c->size = size;
    return c;
  }
  // Frames of 0.02 s: one physics step each.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_->Step(Runtime::kFixedStep);
  }
  std::vector<std::string> Take() { return std::exchange(journal_, {}); }
  void ClearScene() {
    while (!scene().Roots().empty()) scene().DestroyImmediate(scene().Roots().back().get());
  }

  // Declared before the runtime: exits are still heard while it shuts down.
  std::vector<std::string> journal_;
  Reaction reaction_;
  ComponentRegistry registry_;
  std::unique_ptr<Runtime> runtime_;
};

using Lines = std::vector<std::string>;

// --- Shapes: where contacts begin and end -------------------------------------

struct ShapeCase {
  const char* name;
  std::function<void(GameObject* mover, GameObject* still)> build;
  float from, to;  // the two touch while the mover's x lies in [from, to]
};

// The mover crosses the still volume along x in small steps; each pair enters
// once where the shapes first touch and exits once where they part.
TEST_F(PhysicsTest, EachPairOfShapesEntersOnceAndExitsOnceWhereTheyTouch) {
  const float kStep = 0.05f;
  const ShapeCase cases[] = {
      {"circles", [](GameObject* m, GameObject* s) { Circle(m, 0.5f), Circle(s, 0.5f); }, -1, 1},
      {"scaled circle with offset",
       [](GameObject* m, GameObject* s) {
         m->SetLocalScale(Vec3(2, 1, 1));  // the largest of x and y scales the radius
         Circle(m, 0.25f, Vec2(0.5f, 0));   // the offset is scaled too: centre at x + 1
         Circle(s, 0.5f);
       },
       -2, 0},
      {"circle and box", [](GameObject* m, GameObject* s) { Circle(m, 0.5f), Box2D(s, Vec2(1, 4)); }, -1, 1},
      {"box and box turned 45 degrees",
       [](GameObject* m, GameObject* s) {
         Box2D(m, Vec2(1, 1));
         s->SetEulerAngles(Vec3(0, 0, 45));
         Box2D(s, Vec2(1, 1));
       },
       -1.20710678f, 1.20710678f},
      {"circle passing a turned box's corner",
       [](GameObject* m, GameObject* s) {
         Circle(m, 0.5f);
         s->SetEulerAngles(Vec3(0, 0, 45));
         Box2D(s, Vec2(1, 1));
       },
       -1.20710678f, 1.20710678f},
      {"spheres", [](GameObject* m, GameObject* s) { Sphere(m, 0.5f), Sphere(s, 1.0f); }, -1.5f, 1.5f},
      {"sphere and box", [](GameObject* m, GameObject* s) { Sphere(m, 0.5f), Box3D(s, Vec3(2, 1, 1)); }, -1.5f, 1.5f},
      {"box and box turned about y",
       [](GameObject* m, GameObject* s) {
         Box3D(m, Vec3(1, 1, 1));
         s->SetEulerAngles(Vec3(0, 45, 0));
         Box3D(s, Vec3(1, 1, 1));
       },
       -1.20710678f, 1.20710678f},
      {"boxes meeting edge to edge",
       [](GameObject* m, GameObject* s) {
         m->SetEulerAngles(Vec3(0, 0, 45));  // leading edge along z
         Box3D(m, Vec3(1, 1, 1));
         s->SetEulerAngles(Vec3(0, 45, 0));  // leading edge along y
         Box3D(s, Vec3(1, 1, 1));
       },
       -1.41421356f, 1.41421356f},
      {"scaled box", [](GameObject* m, GameObject* s) { Sphere(m, 0.5f), s->SetLocalScale(Vec3(3, 1, 1)), Box3D(s, Vec3(1, 1, 1)); }, -2, 2},
  };
  for (const ShapeCase& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* mover = Object("M", Vec3(-4, 0, 0));
    GameObject* still = Object("S");
    k.build(mover, still);
    float enterX = 99, exitX = 99;
    reaction_ = [&](GameObject& self, const Contact&, bool enter) {
      if (self.Name() == "M") (enter ? enterX : exitX) = mover->Position().x;
    };
    for (int i = 0; i < 160; ++i) {
      Frames();
      mover->SetPosition(mover->Position() + Vec3(kStep, 0, 0));
    }
    EXPECT_EQ(Take(), (Lines{"M enter S", "S enter M", "M exit S", "S exit M"}));
    // Sampled every kStep: the enter comes at the first sample within reach,
    // the exit at the first one past it.
    EXPECT_GE(enterX, k.from - 1e-3f);
    EXPECT_LT(enterX, k.from + kStep);
    EXPECT_GT(exitX, k.to - 1e-3f);
    EXPECT_LT(exitX, k.to + kStep + 1e-3f);
    reaction_ = nullptr;
    scene().DestroyImmediate(mover);
    scene().DestroyImmediate(still);
  }
}

TEST_F(PhysicsTest, TheOtherSideIsNamedWithItsTagAndVolume) {
  GameObject* fish = Object("Fish");
  fish->SetTag("Player");
  Collider2D* fishVolume = Circle(fish, 0.5f);
  GameObject* mine = Object("Mine", Vec3(3, 0, 0));
  mine->SetTag("Obstacle");
  Collider2D* mineVolume = Circle(mine, 0.5f);
  std::vector<std::string> tags;
  reaction_ = [&](GameObject& self, const Contact& c, bool) {
    tags.push_back(self.Name() + ":" + c.OtherTag());
    EXPECT_TRUE(c.is2D);
    EXPECT_EQ(c.collider, &self == fish ? fishVolume : mineVolume);
    EXPECT_EQ(c.otherCollider, &self == fish ? mineVolume : fishVolume);
  };
  Frames();
  EXPECT_TRUE(tags.empty());
  mine->SetPosition(Vec3(0.5f, 0, 0));
  Frames();
  EXPECT_EQ(tags, (Lines{"Fish:Obstacle", "Mine:Player"}));
  EXPECT_TRUE(runtime_->physics().Touching(mineVolume, fishVolume));
  // Staying in touch says nothing more.
  Frames(5);
  EXPECT_EQ(tags.size(), 2u);
}

// --- Switching volumes off ------------------------------------------------------

TEST_F(PhysicsTest, ADisabledVolumeMeetsNothing) {
  GameObject* a = Object("A");
  Circle(a, 0.5f)->SetEnabled(false);
  GameObject* b = Object("B", Vec3(-3, 0, 0));
  Circle(b, 0.5f);
  for (int i = 0; i < 12; ++i) {
    b->SetPosition(b->Position() + Vec3(0.5f, 0, 0));
    Frames();
  }
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(runtime_->physics().ContactCount(), 0u);
}

struct SwitchOff {
  const char* name;
  std::function<void(Scene&, GameObject* b)> act;
  Lines atOnce;      // heard before the next frame
  Lines nextFrame;   // heard during the next frame
};

// B touches A, then B's volume is switched off in one of the ways the game
// does it. Both sides hear the exit once; a destroyed side hears nothing.
TEST_F(PhysicsTest, SwitchingOffATouchingVolumeReportsOneExit) {
  const SwitchOff cases[] = {
      {"disable", [](Scene&, GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }, {}, {"A exit B", "B exit A"}},
      {"deactivate", [](Scene&, GameObject* b) { b->SetActive(false); }, {}, {"A exit B", "B exit A"}},
      {"deactivate the parent", [](Scene&, GameObject* b) { b->Parent()->SetActive(false); }, {}, {"A exit B", "B exit A"}},
      {"destroy at the end of the frame", [](Scene& s, GameObject* b) { s.Destroy(b); }, {}, {"A exit B"}},
      {"destroy now", [](Scene& s, GameObject* b) { s.DestroyImmediate(b); }, {"A exit B"}, {}},
      {"destroy the parent now", [](Scene& s, GameObject* b) { s.DestroyImmediate(b->Parent()); }, {"A exit B"}, {}},
  };
  for (const SwitchOff& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* a = Object("A");
    Circle(a, 0.5f);
    GameObject* holder = scene().CreateObject("Holder");
    GameObject* b = Object("B", Vec3(0.5f, 0, 0), holder);
    Circle(b, 0.5f);
    Frames();
    EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A"}));
    k.act(scene(), b);
    EXPECT_EQ(Take(), k.atOnce);
    Frames();
    EXPECT_EQ(Take(), k.nextFrame);
    Frames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(runtime_->physics().ContactCount(), 0u);
    ClearScene();
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(runtime_->physics().VolumeCount(), 0u);
}

TEST_F(PhysicsTest, SwitchingAVolumeBackOnEntersAgain) {
  GameObject* a = Object("A");
  Circle(a, 0.5f);
  GameObject* b = Object("B", Vec3(0.5f, 0, 0));
  Collider2D* volume = Circle(b, 0.5f);
  Frames();
  volume->SetEnabled(false);
  Frames();
  volume->SetEnabled(true);
  Frames();
  b->SetActive(false);
  Frames();
  b->SetActive(true);
  Frames();
  EXPECT_EQ(Take(), (Lines{"A enter B", "B enter A", "A exit B", "B exit A", "A enter B", "B enter A", "A exit B",
                           "B exit A", "A enter B", "B enter A"}));
}

// --- Handlers that destroy or deactivate ------------------------------------------

struct Havoc {
  const char* name;
  Reaction reaction;
  Lines heard;
};

// A, B and C overlap from the start. A's handler wrecks something while the
// step's events are being delivered: nothing freed is touched (the sanitizer
// build checks), destroyed objects hear nothing more, and no side hears an
// exit without its enter.
TEST_F(PhysicsTest, HandlersMayDestroyOrDeactivateObjectsWhileContactsAreDelivered) {
  auto onFirstEnterOfA = [](std::function<void(GameObject& a, GameObject& other)> act) -> Reaction {
    return [act, done = false](GameObject& self, const Contact& c, bool enter) mutable {
      if (done || !enter || self.Name() != "A") return;
      done = true;
      act(self, *c.other);
    };
  };
  const Havoc cases[] = {
      {"A destroys the other now",
       onFirstEnterOfA([](GameObject& a, GameObject& other) { a.scene().DestroyImmediate(&other); }),
       {"A enter B", "A exit B", "A enter C", "C enter A"}},
      {"A destroys itself now", onFirstEnterOfA([](GameObject& a, GameObject&) { a.scene().DestroyImmediate(&a); }),
       {"A enter B", "B enter C", "C enter B"}},
      {"A destroys the other at the end of the frame",
       onFirstEnterOfA([](GameObject& a, GameObject& other) { a.scene().Destroy(&other); }),
       {"A enter B", "B enter A", "A enter C", "C enter A", "B enter C", "C enter B", "A exit B", "C exit B"}},
      {"A deactivates the other",
       onFirstEnterOfA([](GameObject&, GameObject& other) { other.SetActive(false); }),
       {"A enter B", "B enter A", "A enter C", "C enter A", "B enter C", "C enter B"}},
      {"A clears the scene", onFirstEnterOfA([](GameObject& a, GameObject&) {
         Scene& s = a.scene();
         while (!s.Roots().empty()) s.DestroyImmediate(s.Roots().back().get());
       }),
       {"A enter B", "A exit B"}},
  };
  for (const Havoc& k : cases) {
    SCOPED_TRACE(k.name);
    Circle(Object("A"), 1);
    Circle(Object("B", Vec3(0.2f, 0, 0)), 1);
    Circle(Object("C", Vec3(0.4f, 0, 0)), 1);
    reaction_ = k.reaction;
    Frames();
    EXPECT_EQ(Take(), k.heard);
    reaction_ = nullptr;
    ClearScene();
    Take();
    EXPECT_EQ(runtime_->physics().VolumeCount(), 0u);
    EXPECT_EQ(runtime_->physics().ContactCount(), 0u);
  }
}

TEST_F(PhysicsTest, AnExitHandlerMayDestroyTheObjectThatHearsIt) {
  GameObject* a = Object("A");
  Circle(a, 0.5f);
  Circle(Object("B", Vec3(0.6f, 0, 0)), 0.5f);
  Circle(Object("C", Vec3(-0.6f, 0, 0)), 0.5f);
  Frames();
  EXPECT_EQ(Take().size(), 4u);
  reaction_ = [](GameObject& self, const Contact&, bool enter) {
    if (!enter && self.Name() != "A") self.scene().DestroyImmediate(&self);
  };
  // A leaves both; B destroys itself on hearing it, then C does.
  a->SetPosition(Vec3(0, 5, 0));
  Frames();
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A", "A exit C", "C exit A"}));
  ASSERT_EQ(scene().Roots().size(), 1u);
  EXPECT_EQ(scene().Roots()[0].get(), a);
}

TEST_F(PhysicsTest, AVolumeDestroyedBeforeItsExitIsDeliveredStillReportsIt) {
  Circle(Object("A", Vec3(-0.6f, 0, 0)), 0.5f);
  GameObject* b = Object("B", Vec3(0.6f, 0, 0));
  Circle(b, 0.5f);
  GameObject* c = Object("C");
  Circle(c, 0.5f);
  Frames();
  Take();
  reaction_ = [b](GameObject& self, const Contact&, bool enter) {
    if (!enter && self.Name() == "A") self.scene().DestroyImmediate(b);
  };
  // C leaves A and B in one step; A's handler destroys B while C has yet to
  // hear that B left: C hears it at once, before B is freed.
  c->SetPosition(Vec3(0, 5, 0));
  Frames();
  EXPECT_EQ(Take(), (Lines{"A exit C", "C exit B", "C exit A"}));
}

// --- Fast movers -----------------------------------------------------------------

struct FastCase {
  const char* name;
  bool flat;
  bool boxShot;  // else a ball
  bool byBody;   // moved by a rigid body, else by its own per-frame code
  double frame;  // frame duration
};

// A projectile at 30 units per second against a wall 0.1 thick. Starting at
// x = -3.3 it stands at -0.3 and +0.3 on two consecutive steps, both clear of
// the wall (they touch while |x| <= 0.15): only its path touches the wall.
TEST_F(PhysicsTest, AFastProjectileCannotPassThroughAThinWall) {
  const FastCase cases[] = {
      {"sphere with a body", false, false, true, 0.02},
      {"sphere moved by its code", false, false, false, 0.02},
      {"circle moved by its code, 60 frames per second", true, false, false, 1.0 / 60},
      {"circle moved by its code, 20 frames per second", true, false, false, 0.05},
      {"box with a body", false, true, true, 0.02},
      {"flat box moved by its code", true, true, false, 0.02},
  };
  for (const FastCase& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* wall = Object("Wall");
    GameObject* shot = Object("Shot", Vec3(-3.3f, 0, 0));
    if (k.flat) {
      Box2D(wall, Vec2(0.1f, 2));
      k.boxShot ? static_cast<void>(Box2D(shot, Vec2(0.2f, 0.2f))) : static_cast<void>(Circle(shot, 0.1f));
    } else {
      Box3D(wall, Vec3(0.1f, 2, 2));
      k.boxShot ? static_cast<void>(Box3D(shot, Vec3(0.2f))) : static_cast<void>(Sphere(shot, 0.1f));
    }
    if (k.byBody) {
      shot->AddComponent<Rigidbody3D>()->velocity = Vec3(30, 0, 0);
    } else {
      shot->AddComponent<Mover>()->velocity = Vec3(30, 0, 0);
    }
    for (double t = 0; t < 0.4; t += k.frame) runtime_->Step(k.frame);
    EXPECT_GT(shot->Position().x, 3.0f);
    EXPECT_EQ(Take(), (Lines{"Wall enter Shot", "Shot enter Wall", "Wall exit Shot", "Shot exit Wall"}));
    scene().DestroyImmediate(wall);
    scene().DestroyImmediate(shot);
  }
}

TEST_F(PhysicsTest, AJumpIsNotSweptThroughWhatLiesBetween) {
  Box2D(Object("Wall"), Vec2(0.1f, 2));
  GameObject* fish = Object("Fish", Vec3(-5, 0, 0));
  Circle(fish, 0.1f);
  Frames();
  fish->SetPosition(Vec3(5, 0, 0));  // a respawn far away
  Frames(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, AVolumeSwitchedOffAndMovedIsNotSweptFromWhereItWas) {
  Box2D(Object("Wall"), Vec2(0.1f, 2));
  GameObject* feather = Object("Feather", Vec3(-0.5f, 0, 0));
  Collider2D* volume = Circle(feather, 0.1f);
  Frames();
  feather->SetActive(false);
  feather->SetPosition(Vec3(0.5f, 0, 0));
  feather->SetActive(true);
  Frames();
  volume->SetEnabled(false);
  Frames();
  feather->SetPosition(Vec3(-0.5f, 0, 0));
  volume->SetEnabled(true);
  Frames();
  EXPECT_TRUE(Take().empty());
}

// --- Bodies ---------------------------------------------------------------------

TEST_F(PhysicsTest, BodiesMoveByTheirVelocityOnEachStepAndGravityPullsWhenAsked) {
  GameObject* plain = Object("Plain");
  auto* plainBody = plain->AddComponent<Rigidbody3D>();
  plainBody->velocity = Vec3(1, 0, 2);
  GameObject* falling = Object("Falling");
  auto* fallingBody = falling->AddComponent<Rigidbody3D>();
  fallingBody->useGravity = true;
  GameObject* kinematic = Object("Kinematic");
  auto* kinematicBody = kinematic->AddComponent<Rigidbody3D>();
  kinematicBody->velocity = Vec3(5, 5, 5);
  kinematicBody->isKinematic = true;
  GameObject* child = Object("Child", Vec3(0, 1, 0), plain);

  Frames(50);  // one second
  EXPECT_NEAR(plain->Position().x, 1, 1e-4);
  EXPECT_NEAR(plain->Position().z, 2, 1e-4);
  EXPECT_NEAR(child->Position().y, 1, 1e-4);  // children ride along
  EXPECT_NEAR(fallingBody->velocity.y, -9.81f, 1e-3);
  // The velocity grows first, then moves: sum of 9.81 * 0.02 k * 0.02 for k = 1..50.
  EXPECT_NEAR(falling->Position().y, -9.81 * 0.0004 * 1275, 1e-3);
  EXPECT_EQ(kinematic->Position(), Vec3(0));

  plainBody->SetEnabled(false);
  Frames(10);
  EXPECT_NEAR(plain->Position().x, 1, 1e-4);
}

TEST_F(PhysicsTest, AtTimeScaleZeroNothingMovesAndNothingMeets) {
  GameObject* shot = Object("Shot", Vec3(-1, 0, 0));
  Sphere(shot, 0.1f);
  shot->AddComponent<Rigidbody3D>()->velocity = Vec3(10, 0, 0);
  Box3D(Object("Wall"), Vec3(0.1f, 2, 2));
  runtime_->clock().SetTimeScale(0);
  for (int i = 0; i < 30; ++i) runtime_->Step(1.0 / 60);
  EXPECT_EQ(shot->Position(), Vec3(-1, 0, 0));
  EXPECT_TRUE(Take().empty());
  runtime_->clock().SetTimeScale(1);
  Frames(5);
  EXPECT_NEAR(shot->Position().x, 0, 1e-4);
  EXPECT_EQ(Take(), (Lines{"Shot enter Wall", "Wall enter Shot"}));
}

// --- Who meets whom and who hears it ----------------------------------------------

TEST_F(PhysicsTest, FlatAndSolidVolumesNeverMeetNorDoVolumesOfOneObject) {
  GameObject* flat = Object("Flat");
  Circle(flat, 1);
  Box2D(flat, Vec2(2, 2));  // two volumes on one object
  Sphere(Object("Solid"), 1);
  Collider3D* ghost = Sphere(Object("Ghost", Vec3(0.5f, 0, 0)), 1);
  ghost->isTrigger = false;
  Collider3D* rock = Sphere(Object("Rock", Vec3(-0.5f, 0, 0)), 1);
  rock->isTrigger = false;
  Frames(3);
  // Only the solid trigger meets the two volumes that are no triggers; those
  // two never report to each other.
  EXPECT_EQ(Take(), (Lines{"Solid enter Ghost", "Ghost enter Solid", "Solid enter Rock", "Rock enter Solid"}));
}

TEST_F(PhysicsTest, ABodyHearsTheContactsOfItsChildVolumesAndAPlainParentDoesNot) {
  GameObject* fish = Object("Fish");
  fish->AddComponent<Rigidbody2D>();
  Circle(Object("Fin", Vec3(0), fish), 0.5f);
  Circle(Object("Tail", Vec3(0.2f, 0, 0), fish), 0.5f);  // same body as the fin: they never meet
  GameObject* parent = Object("Parent", Vec3(1, 0, 0));
  Circle(Object("Spike", Vec3(0.6f, 0, 0), parent), 0.3f);
  Frames();
  EXPECT_EQ(Take(), (Lines{"Fin enter Spike", "Fish enter Spike", "Spike enter Fin", "Tail enter Spike",
                           "Fish enter Spike", "Spike enter Tail"}));
  // A 3D body does not own 2D volumes.
  GameObject* boat = Object("Boat", Vec3(10, 0, 0));
  boat->AddComponent<Rigidbody3D>();
  Circle(Object("Deck", Vec3(10, 0, 0), boat), 0.5f);
  Circle(Object("Buoy", Vec3(10.5f, 0, 0)), 0.5f);
  Frames();
  EXPECT_EQ(Take(), (Lines{"Deck enter Buoy", "Buoy enter Deck"}));
}

TEST_F(PhysicsTest, EventsOfOneStepComeInCreationOrderWithExitsFirst) {
  GameObject* a = Object("A");
  Circle(a, 0.5f);
  GameObject* b = Object("B", Vec3(0.5f, 0, 0));
  Circle(b, 0.5f);
  Frames();
  Take();
  GameObject* c = Object("C", Vec3(20, 0, 0));
  Circle(c, 0.5f);
  GameObject* d = Object("D", Vec3(10.5f, 0, 0));
  Circle(d, 0.5f);
  // In one step: A and B part, and B meets D while C meets A.
  b->SetPosition(Vec3(10.5f, 0.5f, 0));
  c->SetPosition(Vec3(-0.5f, 0, 0));
  Frames();
  EXPECT_EQ(Take(), (Lines{"A exit B", "B exit A", "A enter C", "C enter A", "B enter D", "D enter B"}));
}

TEST_F(PhysicsTest, LoadingASceneDropsTheOldVolumesAndReadsTheNewOnesFromData) {
  const fs::path dir = fs::temp_directory_path() / "leapfin-physics-scenes";
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/S.json") << R"({"scene": "S", "objects": [
    {"name": "Seed", "position": [1, 2, 0], "components": [
      {"type": "Collider2D", "shape": "box", "size": [2, 1], "offset": [0.5, 0], "isTrigger": false},
      {"type": "Rigidbody3D", "velocity": [1, 0, 0], "useGravity": true, "isKinematic": true}]},
    {"name": "Ball", "components": [{"type": "Collider3D", "shape": "sphere", "center": [0, 1, 0], "radius": 2}]}]})";
  runtime_ = std::make_unique<Runtime>(RuntimeOptions{dir.string(), "", 1}, registry_);
  Circle(Object("Old"), 5);
  Circle(Object("Older"), 5);
  Frames();
  EXPECT_EQ(Take(), (Lines{"Old enter Older", "Older enter Old"}));
  runtime_->LoadScene("S");
  fs::remove_all(dir);
  EXPECT_EQ(Take(), (Lines{"Old exit Older"}));  // the old scene goes newest object first
  EXPECT_EQ(runtime_->physics().VolumeCount(), 2u);

  auto* seed = scene().FindPath("Seed")->GetComponent<Collider2D>();
  EXPECT_EQ(seed->shape, Collider2D::Shape::Box);
  EXPECT_EQ(seed->size, Vec2(2, 1));
  EXPECT_FALSE(seed->isTrigger);
  const VolumeShape box = seed->WorldShape();
  EXPECT_EQ(box.center, Vec3(1.5f, 2, 0));
  EXPECT_EQ(box.half, Vec3(1, 0.5f, 0));
  auto* body = scene().FindPath("Seed")->GetComponent<Rigidbody3D>();
  EXPECT_TRUE(body->useGravity && body->isKinematic);
  EXPECT_EQ(body->velocity, Vec3(1, 0, 0));
  const VolumeShape ball = scene().FindPath("Ball")->GetComponent<Collider3D>()->WorldShape();
  EXPECT_EQ(ball.center, Vec3(0, 1, 0));
  EXPECT_EQ(ball.radius, 2);
}

}  // namespace
