/*
 * Checks that the loader turns scene and template files into objects with filled fields, and that
 * bad data is refused with a message saying where it is wrong. The fixture registers component
 * types whose fields cover the kinds the loader can bind, then writes JSON into a temporary asset
 * folder and loads it. Most tests go through LoadError, which gives the error text or an empty
 * string, and look for the expected words in it. Others inspect the loaded objects or check that a
 * failed load changed nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/loader.h"
#include "engine/runtime.h"
#include "probe.h"

using namespace engine;
using testing_support::Probe;
namespace fs = std::filesystem;

namespace {

// Carries one field for each kind of value: plain numbers, a flag, text, a vector, a colour,
// object references and a template. The defaults differ from the values in the files, so a field
// that was not read shows up.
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

// Needs children at fixed paths, and a length that may not be negative.
class Needy : public Component {
 public:
  float radius = 1;
  GameObject* handle = nullptr;
  Numbers* numbers = nullptr;
  std::array<GameObject*, 2> pair{};
  bool childrenBeforeCreate = false;
  // Records whether the children were already bound when creation ran, which is the promise
  // components rely on when they use them in OnCreate. The last entry of the pair stands for the
  // array.
  void OnCreate() override { childrenBeforeCreate = handle && numbers && pair[1]; }
};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("leapfin-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left behind; without this, mkfifo and create_symlink
    // in a later test would fail on names that already exist.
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
          // Runs on the filled component. It gives only the reason; the object's name in the final
          // message comes from the build context.
          if (n.count < 0) ctx.Fail("count may not be negative");
        });
    // Child paths start at the object that holds the component. A GameObject pointer takes the
    // child itself, while a pointer to a component type takes that component from the child, which
    // must have one. Children fills the array in the order of the paths.
    registry_.Add<Needy>("Needy")
        .SizeField("radius", &Needy::radius)
        .Child("handle", &Needy::handle, "Arm/Handle")
        .Child("numbers", &Needy::numbers, "Arm")
        .Children("pair", &Needy::pair, {"Arm", "Arm/Handle"});
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{dir_.string(), "", 1}, registry_);
  }
  void TearDown() override {
    runtime_.reset();
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // Returns the message of a refused load, or an empty string when the scene loads. Only DataError
  // is caught, so an exception of another type fails the test instead of passing for a proper
  // refusal.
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
  // A refers to B and B/C, which come later in the file, so references can be resolved only once
  // all objects exist. Paths start at the top of the scene.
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
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502, hence the
  // tolerance.
  EXPECT_NEAR(n->tint.a, 0.5f, 0.01f);
  ASSERT_EQ(n->targets.size(), 3u);
  EXPECT_EQ(n->targets[0], runtime_->scene().FindObject("B"));
  EXPECT_EQ(n->targets[1], runtime_->scene().FindObject("C"));
  // A null in the list keeps its place as an empty entry rather than being dropped.
  EXPECT_EQ(n->targets[2], nullptr);
  ASSERT_NE(n->spawn, nullptr);
  EXPECT_EQ(runtime_->scene().Instantiate(*n->spawn)->Name(), "Dot");
}

TEST_F(LoaderTest, BadDataNamesTheFileTheObjectAndTheField) {
  struct Case {
    const char* scene;
    // Pieces that must all appear in the message. They are matched separately, so the wording
    // between them can change freely.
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
    // Shows the scene text with a failure, as many cases share the same expected words.
    SCOPED_TRACE(c.scene);
    const std::string error = LoadError(c.scene);
    ASSERT_FALSE(error.empty());
    for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

TEST_F(LoaderTest, AFailedLoadLeavesTheRunningSceneAlone) {
  Write("scenes/Good.json", R"({"scene": "Good", "objects": [{"name": "Kept", "components": [{"type": "Probe"}]}]})");
  runtime_->LoadScene("Good");
  // X is valid and comes before the broken Y, so a loader that built straight into the running
  // scene would leave X behind.
  EXPECT_FALSE(LoadError(R"({"scene": "S", "objects": [{"name": "X", "components": [{"type": "Probe"}]},
                                                       {"name": "Y", "components": [{"type": "Numbers", "targets": ["Z"]}]}]})")
                   .empty());
  EXPECT_EQ(runtime_->scene().Name(), "Good");
  EXPECT_NE(runtime_->scene().FindObject("Kept"), nullptr);
  EXPECT_EQ(runtime_->scene().FindObject("X"), nullptr);
  // Counts the Probe on Kept alone; a Probe left over from the abandoned X would make it 2.
  EXPECT_EQ(runtime_->scene().ComponentCount(), 1u);
}

TEST_F(LoaderTest, TemplateCopiesInAFileTakeOverrides) {
  Write("templates/pair.json", R"({"name": "Pair",
    "components": [{"type": "Numbers", "count": 1, "targets": ["Left"]}],
    "children": [{"name": "Left", "components": [{"type": "Numbers", "count": 2}]}]})");
  // An override key names a component on the copy's own root, or, with a path and a colon in
  // front, on a child: "Left:Numbers" is the Numbers on Left. A name given beside the template
  // replaces the template's own.
  Write("scenes/S.json", R"({"scene": "S", "objects": [
    {"template": "templates/pair.json", "name": "First", "position": [5, 0, 0]},
    {"template": "templates/pair.json", "name": "Second",
     "override": {"Numbers": {"count": 10}, "Left:Numbers": {"targets": ["First"]}}}]})");
  runtime_->LoadScene("S");
  Scene& s = runtime_->scene();
  GameObject* first = s.FindObject("First");
  GameObject* second = s.FindObject("Second");
  EXPECT_EQ(first->Position(), Vec3(5, 0, 0));
  // The first copy keeps the template's value, which shows that the override changed the second
  // copy and not the shared template.
  EXPECT_EQ(first->GetComponent<Numbers>()->count, 1);
  EXPECT_EQ(second->GetComponent<Numbers>()->count, 10);
  // Paths inside the template point into each copy; override paths into the file.
  EXPECT_EQ(first->GetComponent<Numbers>()->targets[0], first->Find("Left"));
  EXPECT_EQ(second->GetComponent<Numbers>()->targets[0], second->Find("Left"));
  EXPECT_EQ(second->Find("Left")->GetComponent<Numbers>()->targets[0], first);
}

TEST_F(LoaderTest, ABrokenTemplateIsRefusedWhenItIsLoaded) {
  // The broken path is found while the template is being loaded, with no copy made, so the mistake
  // does not wait for the moment the game first spawns it.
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

namespace {

// Builds balanced text: "[" and "]" with depth 2 give "[[]]". Opening pieces may hold whole keys,
// so it can nest objects as well as arrays.
std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

}  // namespace

TEST_F(LoaderTest, NumbersOutsideTheirFieldAreRefused) {
  // Puts one component into the scene and splices extra keys in after the object's name, so these
  // must begin with a comma. An empty component gives an empty list.
  auto scene = [](const std::string& component, const std::string& object = "") {
    return R"({"scene": "S", "objects": [{"name": "A")" + object + R"(, "components": [)" + component + "]}]}";
  };
  // Gives Needy the children it requires, so that its radius is the only thing wrong in the last
  // case.
  const std::string arm = R"(, "children": [{"name": "Arm", "components": [{"type": "Numbers"}], "children": [{"name": "Handle"}]}])";
  struct Case {
    std::string scene;
    std::vector<std::string> mentions;
  } cases[] = {
      {scene(R"({"type": "Numbers", "count": 2147483648})"), {"scenes/S.json", "field 'count'", "2147483648 is out of range"}},
      {scene(R"({"type": "Numbers", "count": -2147483649})"), {"field 'count'", "out of range"}},
      {scene(R"({"type": "Numbers", "count": 9223372036854775808})"), {"field 'count'", "out of range"}},
      {scene(R"({"type": "Numbers", "speed": 1e39})"), {"field 'speed'", "out of range"}},
      {scene(R"({"type": "Numbers", "where": [0, -1e300, 0]})"), {"field 'where[1]'", "out of range"}},
      {scene(R"({"type": "Numbers", "speed": 1e400})"), {"scenes/S.json", "line 1", "1e400 is out of range"}},
      {scene("", R"(, "position": [0, 1e38, 1e39])"), {"object 'A'", "'position'", "out of range"}},
      {scene(R"({"type": "Needy", "radius": -0.5})", arm), {"object 'A'", "component 'Needy'", "'radius' may not be negative"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string error = LoadError(c.scene);
    ASSERT_FALSE(error.empty());
    for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

TEST_F(LoaderTest, ATemplateThatContainsItselfNamesTheChain) {
  // Here a holds b and b holds a, so loading either would never end without a check. The message
  // lists the files in the order they were entered and closes with the one met again.
  Write("templates/a.json", R"({"name": "A", "children": [{"template": "templates/b.json"}]})");
  Write("templates/b.json", R"({"name": "B", "children": [{"template": "templates/a.json"}]})");
  Write("templates/self.json", R"({"name": "Self", "children": [{"template": "templates/self.json"}]})");
  const std::string indirect = LoadError(R"({"scene": "S", "objects": [{"template": "templates/a.json"}]})");
  EXPECT_NE(indirect.find("templates/a.json -> templates/b.json -> templates/a.json"), std::string::npos) << indirect;
  const std::string direct = LoadError(R"({"scene": "S", "objects": [{"template": "templates/self.json"}]})");
  EXPECT_NE(direct.find("templates/self.json -> templates/self.json"), std::string::npos) << direct;
}

// Reading nested data by recursion would exhaust the stack at these depths, so the loader has to
// stop at a limit with an ordinary error. The two cases nest in different places: objects within
// objects, and arrays inside a single field's value.
TEST_F(LoaderTest, DataNestedTooDeepIsRefused) {
  struct Case {
    std::string text;
  } cases[] = {
      {R"({"scene": "S", "objects": [{"name": "A", "children": [)" + Nested(R"({"name": "x", "children": [)", "]}", 20000) + "]}]}"},
      {R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Numbers", "targets": )" + Nested("[", "]", 100000) + "}]}]}"},
  };
  for (const auto& c : cases) {
    const std::string error = LoadError(c.text);
    // Prints only the start of the message so that a failure does not flood the output.
    EXPECT_NE(error.find("scenes/S.json: nested deeper than"), std::string::npos) << error.substr(0, 200);
  }
  // The game's own data stays well inside the limit.
  EXPECT_EQ(LoadError(R"({"scene": "S", "objects": [{"name": "A", "children": [)" + Nested(R"({"name": "x", "children": [)", "]}", 40) + "]}]}"), "");
}

TEST_F(LoaderTest, OnlyRegularFilesInsideTheAssetFolderAreRead) {
  // A sibling of the asset folder whose path begins with the folder's own path. Comparing the two
  // as plain text would take it for a file inside, so the check must work on whole path
  // components.
  const fs::path outside = dir_.string() + "-outside.json";
  std::ofstream(outside) << R"({"name": "Outside"})";
  // Opening a pipe for reading waits until someone writes to it, so a loader that simply opened
  // this file would hang the test.
  ASSERT_EQ(mkfifo((dir_ / "templates/fifo.json").c_str(), 0600), 0);
  // Reading this device never reaches an end; the link has to be refused by where it leads, before
  // any reading.
  fs::create_symlink("/dev/zero", dir_ / "templates/zero.json");
  fs::create_symlink(outside, dir_ / "templates/out.json");
  fs::create_directories(dir_ / "templates/folder.json");
  Write("templates/real.json", R"({"name": "Real"})");
  // A relative link is resolved from the folder that holds it, so this one stays among the
  // templates. Links as such are allowed; only the place they end in matters.
  fs::create_symlink("real.json", dir_ / "templates/alias.json");
  struct Case {
    const char* file;
    const char* error;  // nullptr: read
  } cases[] = {
      {"templates/fifo.json", "is not a regular file"},
      {"templates/zero.json", "leads out of the asset folder"},
      {"templates/out.json", "leads out of the asset folder"},
      {"templates/folder.json", "is a directory"},
      {"templates/alias.json", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Loads the file as a template from a scene, the way game data refers to it, so the error
    // passes through the same path as a real one.
    const std::string error = LoadError(std::string(R"({"scene": "S", "objects": [{"template": ")") + c.file + "\"}]}");
    if (!c.error) {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Lies beside the asset folder, so TearDown's removal of that folder does not reach it.
  fs::remove(outside);
}

TEST_F(LoaderTest, ChildrenAComponentNeedsAreCheckedAtLoad) {
  struct Case {
    // The JSON for the object's whole "children" list, put in unchanged. The four cases are
    // complete, lacking the grandchild, lacking the component on Arm, and having no children at
    // all.
    const char* children;
    const char* error;  // nullptr: loads
  } cases[] = {
      {R"([{"name": "Arm", "components": [{"type": "Numbers"}], "children": [{"name": "Handle"}]}])", nullptr},
      {R"([{"name": "Arm", "components": [{"type": "Numbers"}], "children": [{"name": "Grip"}]}])",
       "scenes/S.json: object 'A', component 'Needy', field 'handle': needs a child 'Arm/Handle'"},
      {R"([{"name": "Arm", "children": [{"name": "Handle"}]}])", "field 'numbers': the child 'Arm' has no Numbers"},
      {R"([])", "needs a child 'Arm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    const std::string error =
        LoadError(std::string(R"({"scene": "S", "objects": [{"name": "A", "components": [{"type": "Needy"}], "children": )") + c.children + "}]}");
    // The last case's text stops before the closing quote, so it matches whether the loader
    // reports 'Arm' or 'Arm/Handle' first.
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_EQ(error, "");
    auto* needy = runtime_->scene().FindObject("A")->GetComponent<Needy>();
    // OnCreate has run by now, so this tells whether the binding came before it and not merely
    // that it happened.
    EXPECT_TRUE(needy->childrenBeforeCreate);
    EXPECT_EQ(needy->pair[0], runtime_->scene().FindPath("A/Arm"));
  }
}
