// The small UI effects: a pulse that keeps going while the game is paused,
// and an element that hides at the first touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/loader.h"
#include "engine/ui.h"
#include "ui/ui_effects.h"
#include "ui_support.h"

namespace {

using game::TextVibe;

// Leaves the effect itself to the test, which can then set the start scale or other state before
// adding it.
engine::GameObject* Element(ui_testing::UiWorld& world, const char* name) {
  engine::GameObject* o = world.scene().CreateObject(name, world.canvas);
  o->AddComponent<engine::RectTransform>();
  return o;
}

// The extremes follow amplitude * (1 - 1/|part|) and amplitude * (1 + 1/|part|): amplitude 2 with
// part 10 gives 2 * 0.9 = 1.8 and 2 * 1.1 = 2.2. The sign of part and the frequency leave the span
// as it is.
TEST(TextVibe, ThePulseSpansItsRange) {
  struct Case {
    float frequency, amplitude, part;
    float low, high;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 2},        // the defaults
      {1, 1, 10, 0.9f, 1.1f},
      {3, 2, 10, 1.8f, 2.2f},
      {1, 1, -2, 0.5f, 1.5f},
  };
  for (const Case& c : cases) {
    TextVibe vibe;
    vibe.frequency = c.frequency;
    vibe.amplitude = c.amplitude;
    vibe.part = c.part;
    float low = 1e9f, high = -1e9f;
    // Ten seconds in steps of a millisecond, fine enough for the samples to come within 1e-3 of
    // both extremes.
    for (int i = 0; i <= 10000; ++i) {
      const float f = vibe.FactorAt(static_cast<float>(i) * 0.001f);
      low = std::min(low, f);
      high = std::max(high, f);
    }
    EXPECT_NEAR(low, c.low, 1e-3f) << c.part;
    EXPECT_NEAR(high, c.high, 1e-3f) << c.part;
  }
}

// With the default amplitude of 1, part 10 gives a factor of 0.9 to 1.1, which multiplies the
// start scale of 2 into 1.8 to 2.2.
TEST(TextVibe, PulsesFromItsStartScaleWhileTheGameIsPaused) {
  ui_testing::UiWorld world;
  engine::GameObject* label = Element(world, "Label");
  label->SetLocalScale({2, 2, 2});
  TextVibe* vibe = label->AddComponent<TextVibe>();
  vibe->part = 10;
  vibe->frequency = 2;
  // Stopped before the first frame, so scaled time stays at 0 and only the unscaled clock can
  // drive the pulse.
  world.runtime->clock().SetTimeScale(0);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 240; ++i) {
    world.Step();
    const engine::Vec3 s = label->LocalScale();
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.y, s.z);
    EXPECT_NEAR(s.x, 2 * vibe->FactorAt(world.runtime->clock().UnscaledNow()), 1e-5f);
    low = std::min(low, s.x);
    high = std::max(high, s.x);
  }
  EXPECT_EQ(world.runtime->clock().Now(), 0.0f);
  EXPECT_NEAR(low, 1.8f, 0.01f);
  EXPECT_NEAR(high, 2.2f, 0.01f);
}

TEST(TextVibe, APartOfZeroIsRefused) {
  ui_testing::UiWorld world;
  const nlohmann::json doc = nlohmann::json::parse(R"({"name": "Label", "components": [
      {"type": "Rect"}, {"type": "TextVibe", "part": 0}]})");
  // A refusal from either call will do, but its message must name both the property and the
  // template file.
  try {
    auto parsed = engine::ParseTemplate(doc, "templates/ui/label.json", world.runtime->assets(), world.registry);
    engine::CheckTemplate(*parsed, world.scene());
    FAIL() << "accepted";
  } catch (const engine::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'part' must not be 0"), std::string::npos) << message;
    EXPECT_NE(message.find("templates/ui/label.json"), std::string::npos) << message;
  }
}

TEST(HideOnTouch, HidesInTheFirstFrameWithATouch) {
  struct Case {
    const char* name;
    bool lift;  // a tap that ends within the frame, or a finger still down
  };
  for (const Case c : {Case{"held", false}, Case{"tapped", true}}) {
    ui_testing::UiWorld world;
    engine::GameObject* hint = Element(world, "Hint");
    hint->AddComponent<game::HideOnTouch>();
    world.Step(10);
    EXPECT_TRUE(hint->ActiveSelf()) << c.name;
    world.runtime->touches().Down(0, {10, 10});
    // Down and Up both come before the next Step, so the finger is already gone when the frame
    // runs; the touch must count all the same.
    if (c.lift) world.runtime->touches().Up(0, {10, 10});
    world.Step();
    EXPECT_FALSE(hint->ActiveSelf()) << c.name;
  }
}

}  // namespace
