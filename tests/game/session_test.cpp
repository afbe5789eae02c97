// A session starts the game from the stored progress its options give, under
// the keys the game itself reads (a misspelt key would leave the game on
// level 1 with no worms and nobody the wiser), and refuses a level past the
// list only when asked to.
#include <gtest/gtest.h>

#include "flow_world.h"
#include "session/game_session.h"
#include "world/const.h"

namespace {

game::SessionOptions Gameplay() {
  game::SessionOptions options;
  options.runtime = engine::RuntimeOptions{LEAPFIN_ASSET_DIR, "", 1};
  options.scene = "Gameplay";
  return options;
}

struct Statics {
  Statics() { flow_testing::ResetStatics(); }
  ~Statics() { flow_testing::ResetStatics(); }
};

TEST(GameSession, TheGameStartsFromTheStoredProgressTheOptionsGive) {
  Statics statics;
  game::SessionOptions options = Gameplay();
  options.level = 4;
  options.maxLevel = 6;
  options.worms = 250;
  game::GameSession session(options);
  EXPECT_EQ(session.Scene(), "Gameplay");
  session.Load();
  engine::Runtime& runtime = session.runtime();
  for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);

  game::GameManager& gm = *runtime.scene().FindComponent<game::GameManager>(true);
  EXPECT_EQ(gm.currentLevelIndex, 4);
  EXPECT_EQ(gm.onscreenPanel->wormsCount, 250);
  EXPECT_EQ(runtime.prefs().GetInt(game::Const::MAX_LEVEL_PREFS_KEY), 6);
}

TEST(GameSession, ALevelPastTheListIsRefusedOnlyWhenAsked) {
  Statics statics;
  game::SessionOptions options = Gameplay();
  options.level = 1000;
  options.refuseLevelPastList = true;
  try {
    game::GameSession refused(options);
    ADD_FAILURE() << "level 1001 was not refused";
  } catch (const game::UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("--level 1001: the game has no such level"), std::string::npos) << e.what();
  }

  // The level checker's way: its own level files may be longer than the
  // scene's list, and the game manager keeps the stored level within it.
  options.refuseLevelPastList = false;
  game::GameSession kept(options);
  kept.Load();
  kept.runtime().Step(1.0 / 60);
  game::GameManager& gm = *kept.runtime().scene().FindComponent<game::GameManager>(true);
  EXPECT_EQ(gm.currentLevelIndex, gm.LevelCount() - 1);
}

}  // namespace
