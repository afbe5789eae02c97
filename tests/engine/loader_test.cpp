#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loader.h"
#include "engine/runtime.h"
#include "probe.h"

using namespace engine;
using testing_support::Probe;
namespace fs = std::filesystem;

namespace {

class Numbers : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string word;
  Vec3 where{0, 0, 0};
  Color tint;
  std::vector<GameObject*> targets;
  const Template* spawn = nullptr;
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("leapfin-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    Probe::Register(registry_);
    registry_.Add<Numbers>("Numbers")
        .Field("count", &Numbers::count)
        .Field("speed", &Numbers::speed)
        .Field("on", &Numbers::on)
        .Field("word", &Numbers::word)
        .Field("where", &Numbers::where)
        .Field("tint", &Numbers::tint)
        .Field("targets", &Numbers::targets)
        .Field("spawn", &Numbers::spawn)
        .Check([](const Numbers& n, BuildContext& ctx) {
          if (n.count < 0) ctx.Fail("count may not be negative");
        });
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{dir_.string(), "", 1}, registry_);
  }
  void TearDown() override {
    runtime_.reset();
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  std::string LoadError(const std::string& sceneText) {
    Write("scenes/S.json", sceneText);
    try {
      runtime_->LoadScene("S");
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir_;
  ComponentRegistry registry_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(LoaderTest, FieldsOfEveryKindAreRead) {
  Write("templates/dot.json", R"({"name": "Dot"})");
  Write("scenes/S.json", R"({"scene": "S", "objects": [
    {"name": "A", "components": [{"type": "Numbers", "count": 3, "speed": 2.5, "on": true, "word": "загрузка",
      "where": [1, 2, 3], "tint": "#ff000080", "targets": ["B", "B/C", null], "spawn": "templates/dot.json"}]},
    {"name": "B", "children": [{"name": "C"}]}]})");
  runtime_->LoadScene("S");
  auto* n = runtime_->scene().FindObject("A")->GetComponent<Numbers>();
  EXPECT_EQ(n->count, 3);
  EXPECT_FLOAT_EQ(n->speed, 2.5f);
  EXPECT_TRUE(n->on);
  EXPECT_EQ(n->word, "загрузка");
  EXPECT_EQ(n->where, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(n->tint.r, 1.0f);
  EXPECT_NEAR(n->tint.a, 0.5f, 0.01f);
  ASSERT_EQ(n->targets.size(), 3u);
  EXPECT_EQ(n->targets[0], runtime_->scene().FindObject("B"));
  EXPECT_EQ(n->targets[1], runtime_->scene().FindObject("C"));
  EXPECT_EQ(n->targets[2], nullptr);
  ASSERT_NE(n->spawn, nullptr);
  EXPECT_EQ(runtime_->scene().Instantiate(*n->spawn)->Name(), "Dot");
}

TEST_F(LoaderTest, BadDataNamesTheFileTheObjectAndTheField) {
  struct Case {
    const char* scene;
    std::vector<std::string> mentions;
  } cases[] = {
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", {"scenes/S.json", "'A'", "unknown component type 'Nope'"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "cont": 1}]}]})", {"'A'", "no field 'cont'"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "count": "three"}]}]})", {"object 'A'", "field 'count'", "whole number"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "count": 1.5}]}]})", {"field 'count'"}},
      {R"({"scene": "S", "objects": [{"name": "P", "children": [{"name": "A", "components": [{"type": "Numbers", "targets": ["B", "Q"]}]}]}, {"name": "B"}]})", {"object 'P/A'", "field 'targets[1]'", "no object at path 'Q'"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "targets": ["B/C"]}]}, {"name": "B", "children": [{"name": "C"}, {"name": "C"}]}]})", {"field 'targets[0]'", "ambiguous"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}]})", {"field 'peer'", "has no Probe"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "spawn": "../secret.json"}]}]})", {"field 'spawn'", "may not leave the asset folder"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "spawn": "templates/missing.json"}]}]})", {"field 'spawn'", "templates/missing.json"}},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "count": -1}]}]})", {"object 'A'", "count may not be negative"}},
      {R"({"scene": "S", "objects": [{"name": "A", "colour": 1}]})", {"'A'", "unknown key 'colour'"}},
      {R"({"scene": "S", "objects": [{"components": []}]})", {"needs a \"name\""}},
      {"{\"scene\": \"S\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}", {"scenes/S.json", "line 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string error = LoadError(c.scene);
    ASSERT_FALSE(error.empty());
    for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

TEST_F(LoaderTest, AFailedLoadLeavesTheRunningSceneAlone) {
  Write("scenes/Good.json", R"({"scene": "Good", "objects": [{"name": "Kept", "components": [{"type": "Probe"}]}]})");
  runtime_->LoadScene("Good");
  EXPECT_FALSE(LoadError(R"({"scene": "S", "objects": [{"name": "X", "components": [{"type": "Probe"}]},
                                                       {"name": "Y", "components": [{"type": "Numbers", "targets": ["Z"]}]}]})")
                   .empty());
  EXPECT_EQ(runtime_->scene().Name(), "Good");
  EXPECT_NE(runtime_->scene().FindObject("Kept"), nullptr);
  EXPECT_EQ(runtime_->scene().FindObject("X"), nullptr);
  EXPECT_EQ(runtime_->scene().ComponentCount(), 1u);
}

TEST_F(LoaderTest, TemplateCopiesInAFileTakeOverrides) {
  Write("templates/pair.json", R"({"name": "Pair",
    "components": [{"type": "Numbers", "count": 1, "targets": ["Left"]}],
    "children": [{"name": "Left", "components": [{"type": "Numbers", "count": 2}]}]})");
  Write("scenes/S.json", R"({"scene": "S", "objects": [
    {"template": "templates/pair.json", "name": "First", "position": [5, 0, 0]},
    {"template": "templates/pair.json", "name": "Second",
     "override": {"Numbers": {"count": 10}, "Left:Numbers": {"targets": ["First"]}}}]})");
  runtime_->LoadScene("S");
  Scene& s = runtime_->scene();
  GameObject* first = s.FindObject("First");
  GameObject* second = s.FindObject("Second");
  EXPECT_EQ(first->Position(), Vec3(5, 0, 0));
  EXPECT_EQ(first->GetComponent<Numbers>()->count, 1);
  EXPECT_EQ(second->GetComponent<Numbers>()->count, 10);
  // Paths inside the template point into each copy; override paths into the file.
  EXPECT_EQ(first->GetComponent<Numbers>()->targets[0], first->Find("Left"));
  EXPECT_EQ(second->GetComponent<Numbers>()->targets[0], second->Find("Left"));
  EXPECT_EQ(second->Find("Left")->GetComponent<Numbers>()->targets[0], first);
}

TEST_F(LoaderTest, ABrokenTemplateIsRefusedWhenItIsLoaded) {
  Write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Numbers", "targets": ["Nowhere"]}]})");
  try {
    runtime_->assets().LoadTemplate("templates/bad.json");
    FAIL() << "no error";
  } catch (const DataError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("templates/bad.json"), std::string::npos) << m;
    EXPECT_NE(m.find("'Nowhere'"), std::string::npos) << m;
  }
}

}  // namespace
