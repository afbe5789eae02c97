/*
 * Checks when components are created, activated, started, ticked and destroyed, and how objects
 * are found, copied and given new parents. Probe components write a labelled line for each
 * callback into a shared journal. A test changes the scene or steps the runtime, then takes the
 * journal and compares it with the exact sequence it expects. Objects come from JSON files written
 * to a temporary folder or are built directly in the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loader.h"
#include "engine/runtime.h"
#include "probe.h"

using namespace engine;
using testing_support::Probe;

namespace {

namespace fs = std::filesystem;

// A runtime over a temporary asset folder that tests write files into.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's name, so tests of this fixture do not write into
    // each other's files.
    dir_ = fs::temp_directory_path() / ("leapfin-lifecycle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    // Registered before any file is loaded, since the loader looks up "Probe" by its type name.
    Probe::Register(registry_);
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{dir_.string(), "", 1}, registry_);
    Probe::DefaultJournal() = &journal_;
  }
  void TearDown() override {
    // The runtime goes first, while the journal can still take what probes write. The pointer is
    // cleared next because journal_ ends with this fixture, and the folder is removed last.
    runtime_.reset();
    Probe::DefaultJournal() = nullptr;
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_->Step(1.0 / 60);
  }
  // Returns the lines and leaves the journal empty, so each check covers only what happened since
  // the previous one.
  std::vector<std::string> Take() { return std::exchange(journal_, {}); }

  fs::path dir_;
  ComponentRegistry registry_;
  std::unique_ptr<Runtime> runtime_;
  std::vector<std::string> journal_;
};

TEST_F(LifecycleTest, LoadedSceneCreatesAllBeforeAnyFirstActivationInFileOrder) {
  Write("scenes/S.json", R"({"scene": "S", "objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}],
     "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}
  ]})");
  runtime_->LoadScene("S");
  // Objects go parent first, then children, in file order, and each phase finishes for the whole
  // scene before the next begins. A component can therefore count on the others having been
  // created when it is activated. "Off" is missing because it starts inactive.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "b.create", "c.create", "a.activate", "b.activate", "c.activate"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.first", "b.first", "c.first", "a.tick", "b.tick", "c.tick", "a.late",
                                              "b.late", "c.late"}));
  // An object that starts inactive is created when first activated.
  runtime_->scene().FindPath("Off")->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"off.create", "off.activate"}));
  Step();
  // Only the first entry is compared, since a, b and c tick in this frame as well. It also shows
  // that a late starter gets its first call before anyone's tick.
  EXPECT_EQ(Take()[0], "off.first");
}

TEST_F(LifecycleTest, DeactivationStopsTicksAndReactivationDoesNotCreateAgain) {
  GameObject* o = runtime_->scene().CreateObject("O");
  o->AddComponent<Probe>()->label = "p";
  Step();
  // Drops the lines from creation and the first frame, which other tests cover.
  Take();
  o->SetActive(false);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.deactivate"}));
  o->SetActive(true);
  Step();
  // Neither "p.create" nor "p.first" comes back: both happen once in a component's life, while
  // activation may repeat.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.activate", "p.tick", "p.late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeitherStartsNorTicks) {
  Write("scenes/S.json", R"({"scene": "S", "objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a", "enabled": false}]}]})");
  runtime_->LoadScene("S");
  Step(2);
  // Disabling a component holds back its first call and its ticks, not its creation or activation.
  // After two frames the first call is still owed, and it comes in the frame after enabling.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.activate"}));
  runtime_->scene().FindObject("A")->GetComponent<Probe>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.first", "a.tick", "a.late"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
  Scene& s = runtime_->scene();
  GameObject* later = s.CreateObject("Later");
  later->AddComponent<Probe>()->label = "later";
  GameObject* now = s.CreateObject("Now");
  now->AddComponent<Probe>()->label = "now";
  GameObject* child = s.CreateObject("Child", now);
  child->AddComponent<Probe>()->label = "child";
  Step();
  Take();

  s.Destroy(later);
  EXPECT_EQ(s.FindObject("Later"), later);  // still there this frame
  s.Destroy(child);                          // queued, then freed with its parent:
  s.DestroyImmediate(now);                   // no dangling entry may remain
  EXPECT_EQ(s.FindObject("Now"), nullptr);
  // The whole subtree is deactivated, parent before child, before any of it is destroyed, so no
  // component is torn down while a relative is still active.
  EXPECT_EQ(Take(), (std::vector<std::string>{"now.deactivate", "child.deactivate", "now.destroy", "child.destroy"}));
  Step();
  EXPECT_EQ(s.FindObject("Later"), nullptr);
  // The object queued for destruction still gets its full frame, tick and late, and goes only
  // after that.
  EXPECT_EQ(Take(), (std::vector<std::string>{"later.tick", "later.late", "later.deactivate", "later.destroy"}));
  EXPECT_EQ(s.ComponentCount(), 0u);
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestroy) {
  GameObject* o = runtime_->scene().CreateObject("O");
  // Has to come before AddComponent: on an active object the probe would be created at once, and
  // its destruction would then be reported.
  o->SetActive(false);
  o->AddComponent<Probe>()->label = "p";
  runtime_->scene().DestroyImmediate(o);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, TemplateCopiesAreFreshAndPointIntoThemselves) {
  Write("templates/t.json", R"({"name": "T", "position": [1, 2, 3],
    "components": [{"type": "Probe", "label": "root", "target": "Inner", "peer": "Inner"}],
    "children": [{"name": "Inner", "components": [{"type": "Probe", "label": "inner", "target": ""}]}]})");
  const Template& t = runtime_->assets().LoadTemplate("templates/t.json");
  Scene& s = runtime_->scene();
  GameObject* a = s.Instantiate(t);
  GameObject* b = s.Instantiate(t);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Position(), Vec3(1, 2, 3));
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  // The path "Inner" is resolved inside each copy. Had the copies shared the template's pointers,
  // both targets would be the same object.
  EXPECT_EQ(pa->target, a->Find("Inner"));
  EXPECT_EQ(pb->target, b->Find("Inner"));
  EXPECT_EQ(pa->peer, a->Find("Inner")->GetComponent<Probe>());
  EXPECT_EQ(a->Find("Inner")->GetComponent<Probe>()->target, a);
  // Creation of a whole copy before its first activations.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.create", "inner.create", "root.activate", "inner.activate",
                                              "root.create", "inner.create", "root.activate", "inner.activate"}));
}

TEST_F(LifecycleTest, SetParentKeepsTheWorldPose) {
  Scene& s = runtime_->scene();
  GameObject* parent = s.CreateObject("P");
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});
  GameObject* child = s.CreateObject("C");
  child->SetPosition({10, 5, 0});
  child->SetEulerAngles({0, 0, 30});
  child->SetParent(parent);
  EXPECT_NEAR(glm::distance(child->Position(), Vec3(10, 5, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(child->EulerAngles().z, 30.0f, 1e-3f);
  // The child is 5 above the parent. Undoing the parent's 90° turn makes that offset (5, 0, 0),
  // and undoing its scale of 2 makes it (2.5, 0, 0).
  EXPECT_NEAR(glm::distance(child->LocalPosition(), Vec3(2.5f, 0, 0)), 0.0f, 1e-4f);
  // With false the local position is kept instead of the world pose, so (2.5, 0, 0) becomes the
  // world position.
  child->SetParent(nullptr, false);
  EXPECT_NEAR(glm::distance(child->Position(), Vec3(2.5f, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(LifecycleTest, FindByNameSkipsInactiveAndByPathDoesNot) {
  Scene& s = runtime_->scene();
  GameObject* menu = s.CreateObject("Menu");
  GameObject* mute = s.CreateObject("Mute", s.CreateObject("Constant Menu", s.CreateObject("Menu Buttons", menu)));
  // Only the top of the branch is switched off. Mute itself stays active, yet the search by name
  // skips it because an ancestor is inactive.
  menu->SetActive(false);
  EXPECT_EQ(s.FindObject("Mute"), nullptr);
  EXPECT_EQ(s.FindPath("Menu/Menu Buttons/Constant Menu/Mute"), mute);
  EXPECT_EQ(menu->Find("Menu Buttons/Constant Menu/Mute"), mute);
  EXPECT_EQ(menu->Find("Menu Buttons/Nothing"), nullptr);
  menu->SetActive(true);
  EXPECT_EQ(s.FindObject("Mute"), mute);
}

}  // namespace
