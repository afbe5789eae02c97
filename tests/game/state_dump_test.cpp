// What --dump-state shows of each object, as a test from outside the program
// reads it: the camera and its shake, the nodes' successors after a zone's
// slide, the triggers set on animators, the charge lamps, the fish's turn and
// pose, the bosses' projectiles, the harpoon, the tesla posts and the texts;
// and whose keys each level object's and each boss's entry holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boss_world.h"
#include "bosses/grass_player_weapon.h"
#include "bosses/hedgehog_fish_boss.h"
#include "engine/animator.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "gadget_world.h"
#include "game/state_dump.h"
#include "level/chargable.h"
#include "bosses/harpoon_arrow.h"
#include "bosses/jumper_harpoon_controller.h"
#include "level/rotatable_zone.h"
#include "player/camera_shake.h"
#include "player/fish_animator.h"

namespace {

using nlohmann::json;

json Objects(engine::Runtime& runtime) { return game::DumpState(runtime)["objects"]; }

json Point(const engine::Vec3& v) { return game::DumpVec(v); }

TEST(StateDump, ALevelShowsSuccessorsTriggersLampsTheCameraAndTheFish) {
  gadget_testing::GadgetWorld world;
  engine::Runtime& rt = *world.runtime;

  // The zone's slide rewires its jumpers (exit on the left): the dump follows.
  EXPECT_EQ(Objects(rt)["Level/Zone/Out"]["nextObjects"], (json{"Level/Zone/In", "Level/Death Right"}));
  world.Get<game::RotatableZone>("Level/Zone")->Switch();
  EXPECT_EQ(Objects(rt)["Level/Zone/Out"]["nextObjects"], (json{"Level/Left Exit", "Level/Zone/In"}));
  EXPECT_EQ(Objects(rt)["Level/Zone/In"]["nextObjects"][0], "Level/Zone/Out");

  // Triggers: the last four set, oldest first, kept after a transition used them.
  engine::Animator* start = world.Get<engine::Animator>("Level/Start");
  for (const char* t : {"Swipe Left", "Swipe Right", "Swipe Left", "Swipe Left", "Swipe Right"}) start->SetTrigger(t);
  world.StepFrames(2);
  const json startAnimator = Objects(rt)["Level/Start"]["animator"];
  EXPECT_EQ(startAnimator["lastTriggers"], (json{"Swipe Right", "Swipe Left", "Swipe Left", "Swipe Right"}));
  EXPECT_EQ(startAnimator["state"], start->CurrentStateName());

  // Charge lamps light one by one and all go out on a reset.
  game::Chargable* charge = world.Get<game::Chargable>("Level/Bomb Jumper");
  charge->Charge();
  world.StepTo(world.Now() + 0.3f * charge->timeForCharge);
  charge->Charge();
  EXPECT_EQ(Objects(rt)["Level/Bomb Jumper"]["chargeLamps"], (json{true, false, false}));
  charge->ResetCharger();
  EXPECT_EQ(Objects(rt)["Level/Bomb Jumper"]["chargeLamps"], (json{false, false, false}));

  // The camera: where it looks, shake included, and the shake alone.
  auto* camera = world.Get<engine::VirtualCamera>("Main Camera");
  camera->noise = {2.5f, 9.0f};
  world.Get<game::CameraShakeReceiver>("Main Camera")->Shake();
  world.StepFrames(3);
  const json view = Objects(rt)["Main Camera"]["camera"];
  EXPECT_EQ(view["position"], Point(camera->ViewPosition()));
  EXPECT_EQ(view["shakeOffset"], game::DumpVec(camera->ShakeOffset()));
  EXPECT_NE(view["shakeOffset"], (json{0.0, 0.0}));

  // The fish: its turn in degrees and the pose its model plays.
  world.player->gameObject().SetRotation(engine::FromEuler(0, 0, 30));
  world.player->GetFishAnimator()->Dead();
  world.StepFrames(2);
  const json fish = game::DumpState(rt)["player"];
  EXPECT_NEAR(fish["rotation"][2].get<double>(), 30.0, 1e-3);
  EXPECT_EQ(fish["pose"]["animationNumber"], -1);
  EXPECT_EQ(fish["pose"]["horizontal"], false);
  const auto* model = world.player->GetFishAnimator()->gameObject().GetComponent<engine::Animator>();
  EXPECT_EQ(fish["pose"]["state"], model->CurrentStateName());
}

std::vector<std::string> Keys(const json& entry) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : entry.items()) keys.push_back(key);
  return keys;
}

// "levelObjects": each component tells its own part, so an entry holds the
// keys of what is on that object and nothing else; the aim only on the cannon.
TEST(StateDump, TheLevelSectionHoldsTheKeysOfWhatIsOnEachObject) {
  gadget_testing::GadgetWorld world;
  const json level = game::DumpState(*world.runtime)["levelObjects"];
  struct Case {
    const char* path;
    std::vector<std::string> keys;  // sorted, as the dump writes them
  };
  const Case cases[] = {
      {"Level/Start", {"isCurrent", "kind"}},
      {"Level/Cannon", {"charge", "isCurrent", "kind", "nextIndex"}},
      {"Level/Bomb Jumper", {"bombActivated", "charge", "isCurrent", "kind"}},
      {"Level/Bazuka Jumper", {"charge", "isCurrent", "kind", "shots"}},
      {"Level/Zone", {"exitPosition", "isCurrent", "isMoving", "kind", "orientation"}},
      {"Level/Mine", {"mine"}},
      {"Level/House With Cat", {"house"}},
      {"Level/Button Jumper/button", {"button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Keys(level[c.path]), c.keys);
  }
  EXPECT_EQ(level["Level/Start"]["isCurrent"], true);
  EXPECT_EQ(level["Level/Cannon"]["kind"], "CANNON");
  EXPECT_EQ(level["Level/Mine"]["mine"]["exploded"], false);
}

// "boss": the cycle every boss shares, and one key of each boss's own.
TEST(StateDump, EachBossAddsWhatItHasInTheAirOrTheWeaponItChose) {
  struct Case {
    const char* path;
    const char* key;
  };
  const Case cases[] = {
      {"templates/bosses/eel.json", "boltsFiring"},
      {"templates/bosses/hedgehog.json", "spikesFiring"},
      {"templates/bosses/owl.json", "feathersFiring"},
      {"templates/bosses/grass.json", "currentWeapon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    boss_testing::BossWorld w;
    ASSERT_NE(w.AddBoss<game::Boss>(c.path), nullptr);
    const json boss = game::DumpState(*w.runtime)["boss"];
    std::vector<std::string> keys{"amountIndex", "lastAttackTime", "lifes", "name", "nextShotCount", "state", c.key};
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(Keys(boss), keys);
    EXPECT_TRUE(boss[c.key].is_number_integer());
  }
}

TEST(StateDump, BossLevelsShowProjectilesTheHarpoonAndTheTeslaPosts) {
  // The hedgehog's spikes, each under its own key, with where it is; a path
  // that two objects share is told apart by "#2".
  {
    boss_testing::BossWorld w;
    auto* boss = w.AddBoss<game::HedgehogFishBoss>("templates/bosses/hedgehog.json");
    w.RunUntil(boss->pauseTime + boss->prepareAttackTime + 0.2f);
    const json objects = Objects(*w.runtime);
    int firing = 0, seen = 0;
    for (const auto& [path, entry] : objects.items()) {
      if (!entry.contains("spike")) continue;
      ++seen;
      firing += entry["spike"]["firing"].get<bool>();
      EXPECT_EQ(entry["spike"]["position"].size(), 3u) << path;
    }
    EXPECT_EQ(seen, static_cast<int>(boss->Spikes().size()));
    EXPECT_GE(firing, 1);
    const game::Spike* first = boss->Spikes().front();
    EXPECT_EQ(objects[first->gameObject().Path()]["spike"]["position"], Point(first->gameObject().Position()));
    if (boss->Spikes().size() > 1) EXPECT_TRUE(objects.contains(first->gameObject().Path() + "#2"));
  }
  // The harpoon: ready after its recharge; the arrow where it flies.
  {
    boss_testing::BossWorld w;
    engine::GameObject* level = w.BuildAsset("levels/boss_eel.json");
    auto* harpoon = level->Find("Left")->GetComponent<game::JumperHarpoonController>();
    w.StepFrames(1);
    const std::string jumper = harpoon->gameObject().Path(), arrow = harpoon->arrow->gameObject().Path();
    EXPECT_EQ(Objects(*w.runtime)[jumper]["harpoon"]["ready"], false);
    w.RunUntil(harpoon->rechargeTime + 0.05f);
    EXPECT_EQ(Objects(*w.runtime)[jumper]["harpoon"]["ready"], true);
    harpoon->Act(game::Phase::TAP);
    w.StepFrames(5);
    const json shot = Objects(*w.runtime)[arrow]["harpoonArrow"];
    EXPECT_EQ(shot["shooting"], true);
    EXPECT_EQ(shot["position"], Point(harpoon->arrow->gameObject().Position()));
    // The eel's three bolts are there, each telling whether it flies.
    const json objects = Objects(*w.runtime);
    int bolts = 0;
    for (const auto& [path, entry] : objects.items()) bolts += entry.contains("bolt") && entry["bolt"]["firing"].is_boolean();
    EXPECT_EQ(bolts, 3);
  }
  // The tesla posts: on once their animation says so.
  {
    boss_testing::BossWorld w;
    engine::GameObject* level = w.BuildAsset("levels/boss_grass.json");
    auto* left = level->Find("Tesla Left")->GetComponent<game::GrassTesla>();
    w.StepFrames(1);
    const std::string post = left->gameObject().Path();
    EXPECT_EQ(Objects(*w.runtime)[post]["tesla"]["on"], false);
    left->Switch();
    w.StepFrames(60, 1.0f / 60);
    ASSERT_TRUE(left->IsOn());
    EXPECT_EQ(Objects(*w.runtime)[post]["tesla"]["on"], true);
    EXPECT_EQ(Objects(*w.runtime)[left->animator->gameObject().Path()]["animator"]["lastTriggers"], (json{"Off", "On"}))
        << "a post starts switched off";
  }
}

TEST(StateDump, AShownTextTellsItsTextAndFontAndAHiddenOneNothing) {
  fish_testing::FishWorld world;
  engine::GameObject* panel = world.scene().CreateObject("Panel");
  auto* label = world.scene().CreateObject("Label", panel)->AddComponent<engine::Text>();
  label->text = "Level 3";
  label->font = "display";
  world.StepFrames(1);
  EXPECT_EQ(Objects(*world.runtime)["Panel/Label"]["text"], (json{{"text", "Level 3"}, {"font", "display"}}));
  panel->SetActive(false);
  EXPECT_FALSE(Objects(*world.runtime).contains("Panel/Label"));
  panel->SetActive(true);
  label->SetEnabled(false);
  EXPECT_FALSE(Objects(*world.runtime).contains("Panel/Label"));
}

}  // namespace
