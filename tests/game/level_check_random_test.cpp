#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_script.h"
#include "checker/level_check.h"
#include "checker/level_check_random.h"

namespace {

using game::check::CheckLevels;
using game::check::Options;
using game::check::RandomScript;

// A script is the same for a seed on every run, its strokes stay in the
// middle of the screen (clear of the pause button and the banner), the
// first comes after the tutorial's tap and the last ends within 40 s.
TEST(LevelCheckRandom, ScriptsAreSeededAndStayInTheMiddle) {
  EXPECT_EQ(RandomScript(7), RandomScript(7));
  EXPECT_NE(RandomScript(7), RandomScript(8));
  for (const std::uint64_t seed : {1ull, 2ull, 99ull, 123456789ull}) {
    SCOPED_TRACE(seed);
    const engine::InputScript script = engine::ParseInputScript(RandomScript(seed), "random");
    ASSERT_GT(script.events.size(), 40u);  // 40 s of gestures at most 1.5 s apart, each two events or more
    EXPECT_GT(script.events.front().time, 0.5 + 0.3);
    EXPECT_LT(script.events.back().time, game::check::kRandomScriptSeconds);
    int down = 0;
    for (const auto& e : script.events) {
      EXPECT_GE(e.position.x, 100);
      EXPECT_LE(e.position.x, 980);
      EXPECT_GE(e.position.y, 450);
      EXPECT_LE(e.position.y, 1450);
      if (e.kind == engine::ScriptEvent::Kind::Down) ++down;
      if (e.kind == engine::ScriptEvent::Kind::Up) --down;
      EXPECT_GE(down, 0);
      EXPECT_LE(down, 1);  // one finger, one stroke at a time
    }
    EXPECT_EQ(down, 0);
  }
}

// Random play through the real game: a level without a way to the finish is
// never won; one where either of two second swipes wins is won often; and
// the counts do not depend on how many workers played them.
TEST(LevelCheckRandom, CountsTheScriptsThatWin) {
  Options options;
  options.assetDir = LEAPFIN_ASSET_DIR;
  for (const char* f : {"no_way.json", "one_can_a_way.json"}) {
    options.levelFiles.push_back(std::string(LEAPFIN_TEST_DIR) + "/game/data/levelcheck/" + f);
  }
  options.randomScripts = 10;
  options.workers = 1;
  const auto alone = CheckLevels(options);
  options.workers = 3;
  const auto shared = CheckLevels(options);
  ASSERT_EQ(alone.size(), 2u);
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(alone[0].randomScripts, 10);
  EXPECT_EQ(alone[0].randomWins, 0);
  EXPECT_GE(alone[1].randomWins, 2);
  EXPECT_LT(alone[1].randomWins, 10);  // the side jumpers each have a death beside them
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(shared[i].randomScripts, alone[i].randomScripts);
    EXPECT_EQ(shared[i].randomWins, alone[i].randomWins);
  }
  EXPECT_EQ(game::check::RandomWins(alone[0]), "0.0 % (0/10)");
}

}  // namespace
