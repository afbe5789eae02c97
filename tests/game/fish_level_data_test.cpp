// Level data whose successors do not fit the kinds of its nodes is refused
// when it is loaded, naming the file and the node.
#include "engine/data_error.h"
#include "fish_world.h"

namespace {

using fish_testing::FishWorld;

const std::string kDataDir = std::string(LEAPFIN_TEST_DIR) + "/game/data";

struct RefusedCase {
  const char* scene;
  const char* object;
  const char* message;
  const char* template_ = nullptr;  // the template that wrote what is wrong, also named
};

TEST(FishLevelData, LevelsWhoseNodesLackTheSuccessorsTheirKindReadsAreRefused) {
  const RefusedCase cases[] = {
      {"JumperWithOneSuccessor", "Level/Jumper A", "a JUMPER_SIMPLE node needs 2 successors, found 1"},
      {"JumperWithAnEmptySlot", "Level/Jumper A", "a JUMPER_SIMPLE node's successor 1 is empty"},
      {"CannonWithTwoSuccessors", "Level/Cannon", "a CANNON node needs 3 successors, found 2"},
      {"CannonAimedPastItsSlots", "Level/Cannon", "a CANNON node aims at successor 0, 1 or 2, not 3"},
      {"RocketWithoutSuccessor", "Level/Rocket", "a ROCKET node needs 1 successor, found 0"},
      {"NodeWithoutReaction", "Level/Jumper A", "a level node needs a reaction script on its own object"},
      // A kind given as a number past the last kind is no kind at all.
      {"KindOutOfRange", "Level/Jumper A", "unknown value 17 (0 to 16)"},
      {"NegativeNextIndex", "Level/Jumper A", "nextIndex must not be negative, found -1"},
      // The rotatable zone rewires two slots of each jumper and reads two exits of its own.
      {"ZoneWithOneExit", "Level/Zone", "a ROTATABLE_ZONE node needs 2 successors, found 1"},
      {"ZoneExitJumperShort", "Level/Zone", "exit jumper 'Level/Zone/Out' needs 2 successors, found 1"},
      // Its slide would never end, with a fish on the entry jumper switched off.
      {"ZoneWithEqualPositions", "Level/Zone", "localLeftPosition and localRightPosition are equal"},
      {"LightWithoutColours", "Level/Sun", "colorList needs at least one colour"},
      {"ReplacerWithoutMaterials", "Level/Props", "targetMaterials needs at least one material"},
      {"DeathSourceWithoutExplosive", "Level/Trap", "a death source needs an explosive"},
      {"MineWithoutAvatar", "Level/Mine", "avatar"},
      // A zone's switcher jumper shows its swipe and tap with its animator alone;
      // the fault is in the zone's template, which the message names too.
      {"ZoneJumperWithoutAnimator", "Level/Zone/In", "'animator' must name an object", "templates/zone_without_animator.json"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.scene);
    FishWorld world(kDataDir);
    try {
      world.runtime->LoadScene(c.scene);
      ADD_FAILURE() << "the level was loaded";
    } catch (const engine::DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(std::string("scenes/") + c.scene + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("object '") + c.object + "'"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      if (c.template_) EXPECT_NE(what.find(std::string("(written in ") + c.template_ + ")"), std::string::npos) << what;
    }
    // A refused level leaves the running scene as it was.
    EXPECT_EQ(world.scene().Name(), "Empty");
  }
}

TEST(FishLevelData, AWellLinkedLevelLoads) {
  FishWorld world(kDataDir);
  EXPECT_NO_THROW(world.runtime->LoadScene("GoodLevel"));
  EXPECT_NE(world.scene().FindPath("Level/Cannon"), nullptr);
}

// A lone jumper template is only checked once a copy is placed: its
// successors are given by the level that uses it.
TEST(FishLevelData, ATemplateIsCheckedWhereItIsPlaced) {
  FishWorld world;
  const engine::Template* jumper = nullptr;
  ASSERT_NO_THROW(jumper = &world.runtime->assets().LoadTemplate("templates/jumper.json"));
  try {
    world.scene().Instantiate(*jumper);
    ADD_FAILURE() << "a jumper without successors was placed";
  } catch (const engine::DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("templates/jumper.json: object 'Jumper'"), std::string::npos) << what;
    EXPECT_NE(what.find("found 0"), std::string::npos) << what;
  }
}

}  // namespace
