// Animation controllers: parameters, transitions, blending, clip events and
// the controller file format.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/engine_components.h"
#include "engine/loader.h"
#include "engine/runtime.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

// Keeps every event it hears in order of arrival, so tests can compare whole sequences as well as
// counts. The list is never cleared, so a count covers the component's whole life.
struct EventLog : engine::Component {
  std::vector<std::string> names;
  void OnAnimationEvent(const std::string& name) override { names.push_back(name); }
  // Adds the result of each comparison as 0 or 1; a name that was never heard gives 0.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : names) n += s == name;
    return n;
  }
};

// Hands back the registry it was given, so that registration can run inside the fixture's
// initializer list, before the runtime's constructor receives the registry.
engine::ComponentRegistry& Registered(engine::ComponentRegistry& reg) {
  engine::RegisterEngineComponents(reg);
  return reg;
}

// Each test runs on a fresh fixture, so scene, clock, log and controllers start anew. Within one
// test they are shared, which is why tests that loop over cases destroy or restart their object
// between rounds.
class AnimationTest : public ::testing::Test {
 protected:
  // Relies on reg being declared before rt, since members are built in declaration order.
  // Capturing starts here so that LogLines has lines to search.
  AnimationTest() : rt({LEAPFIN_TEST_DIR "/engine/data/animation", "", 1}, Registered(reg)) { rt.log().Capture(true); }

  // Parses the text and keeps the controller in the fixture, because Make stores its plain address
  // in an animator. Invalid text or data throws, which fails the test that calls this.
  const AnimatorController& Controller(const std::string& json) {
    controllers.push_back(AnimatorController::FromJson(nlohmann::json::parse(json), "test.json"));
    return controllers.back();
  }

  // An object "Fish" with the children "Body" and "Body/Eye", an event log
  // and an animator, built the way the loader builds objects.
  Animator* Make(const AnimatorController& c) {
    auto& scene = rt.scene();
    // The whole object is put together between BeginBuild and EndBuild, with the controller set
    // before EndBuild, so the build never ends with an animator that lacks one.
    scene.BeginBuild();
    // root, body, eye and events point to the latest object only. A second Make overwrites them
    // while the earlier object stays in the scene, so a test that still needs that one must use it
    // before calling Make again.
    root = scene.CreateObject("Fish");
    body = scene.CreateObject("Body", root);
    eye = scene.CreateObject("Eye", body);
    events = root->AddComponent<EventLog>();
    Animator* a = root->AddComponent<Animator>();
    a->controller = &c;
    scene.EndBuild({root});
    return a;
  }

  // Advances the runtime by frames times dt seconds. Tests that check exact moments pass steps
  // such as 0.125 or 1/32, which add up without rounding error; the default is one sixtieth.
  void Run(int frames, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) rt.Step(dt);
  }

  // Counts the lines that contain the text, not its occurrences, over everything captured since
  // the fixture was built. A result of 1 therefore also proves that a message was not repeated
  // earlier in the test.
  int LogLines(const std::string& text) {
    int n = 0;
    for (const auto& line : rt.log().Captured()) n += line.find(text) != std::string::npos;
    return n;
  }

  // Must stay above rt, which is constructed from it.
  engine::ComponentRegistry reg;
  engine::Runtime rt;
  // A deque, because push_back leaves references to earlier elements valid. A vector could move
  // its elements as it grows, and the controller pointers held by animators would dangle.
  std::deque<AnimatorController> controllers;
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* eye = nullptr;
  EventLog* events = nullptr;
};

// Two states, "Left" and "Right", that hold the body at x = 0 and x = 10.
const char* kLeftRight = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Back", "type": "trigger"}],
  "clips": {
    "left": {"tracks": [{"node": "Body", "position": [[0, [0, 0, 0]]]}]},
    "right": {"tracks": [{"node": "Body", "position": [[0, [10, 0, 0]]]}]}
  },
  "states": [
    {"name": "Left", "clip": "left", "transitions": [{"to": "Right", "conditions": [{"parameter": "Go"}], "duration": 0.25}]},
    {"name": "Right", "clip": "right", "transitions": [{"to": "Left", "conditions": [{"parameter": "Back"}]}]}
  ]
})";

TEST_F(AnimationTest, ParametersStartAtDefaultsAndRestartWithTheObject) {
  // The only transition tests Horizontal for false while its default is true, so the animator
  // stays in Idle until the test changes the parameter.
  const auto& c = Controller(R"({
    "parameters": [
      {"name": "Animation Number", "type": "int", "default": 2},
      {"name": "Horizontal", "type": "bool", "default": true},
      {"name": "Fly", "type": "trigger"}
    ],
    "states": [
      {"name": "Idle", "transitions": [{"to": "Air", "conditions": [{"parameter": "Horizontal", "is": false}]}]},
      {"name": "Air"}
    ]
  })");
  Animator* a = Make(c);
  EXPECT_EQ(a->GetInteger("Animation Number"), 2);
  EXPECT_TRUE(a->GetBool("Horizontal"));
  EXPECT_FALSE(a->GetBool("Fly"));

  a->SetInteger("Animation Number", -1);
  a->SetTrigger("Fly");
  // Satisfies the condition for leaving Idle, but the change of state is only checked after the
  // next Run.
  a->SetBool("Horizontal", false);
  EXPECT_EQ(a->GetInteger("Animation Number"), -1);
  EXPECT_TRUE(a->GetBool("Fly"));
  a->ResetTrigger("Fly");
  EXPECT_FALSE(a->GetBool("Fly"));
  Run(1);
  EXPECT_EQ(a->CurrentStateName(), "Air");

  // Unknown names and names of another kind change nothing and are logged once each.
  a->SetTrigger("Flyy");
  // The repeated calls matter: a single call could not tell "logged once" from "logged each time".
  a->SetTrigger("Flyy");
  a->SetInteger("Horizontal", 3);
  a->SetInteger("Horizontal", 3);
  EXPECT_EQ(LogLines("unknown parameter 'Flyy'"), 1);
  EXPECT_EQ(LogLines("parameter 'Horizontal' is a bool, not an int"), 1);
  // Still the false set earlier: the rejected SetInteger did not turn the bool into 3 or true.
  EXPECT_FALSE(a->GetBool("Horizontal"));

  // A level object switched off and on again starts fresh.
  root->SetActive(false);
  // Going back to Idle, the first state in the list, and to 2 instead of the -1 set above shows
  // that both state and parameters are reset.
  root->SetActive(true);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  EXPECT_EQ(a->GetInteger("Animation Number"), 2);
  EXPECT_TRUE(a->GetBool("Horizontal"));
}

TEST_F(AnimationTest, ATriggerIsConsumedByExactlyOneTransition) {
  // A to B and B to C test the same trigger, so a trigger that outlived its first transition would
  // carry the animator through to C.
  const auto& c = Controller(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Other", "type": "trigger"}],
    "states": [
      {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
      {"name": "B", "transitions": [{"to": "C", "conditions": [{"parameter": "Go"}]}]},
      {"name": "C"}
    ]
  })");
  Animator* a = Make(c);
  a->SetTrigger("Go");
  a->SetTrigger("Other");
  // Five frames give B's transition several chances to fire; staying in B shows that the trigger
  // was used up on the way in.
  Run(5);
  EXPECT_EQ(a->CurrentStateName(), "B");
  EXPECT_FALSE(a->GetBool("Go"));
  EXPECT_TRUE(a->GetBool("Other")) << "a trigger no fired transition tests stays set";

  a->SetTrigger("Go");
  // Set and reset with no frame in between, so no transition ever gets to see the trigger.
  a->ResetTrigger("Go");
  Run(5);
  EXPECT_EQ(a->CurrentStateName(), "B");

  a->SetTrigger("Go");
  Run(1);
  EXPECT_EQ(a->CurrentStateName(), "C");
}

TEST_F(AnimationTest, IntAndBoolConditions) {
  // One row holds a JSON array of conditions, the values given to N and H, and whether the
  // transition should fire. The rows sit on the boundaries: "greater 0" fails at 0 and holds at 1,
  // "less 0" fails at 0 and holds at -1.
  struct Case {
    const char* conditions;
    int n;
    bool h;
    bool fires;
  };
  const Case cases[] = {
      {R"([{"parameter": "N", "equals": 3}])", 3, false, true},
      {R"([{"parameter": "N", "equals": 3}])", 2, false, false},
      {R"([{"parameter": "N", "notEquals": 3}])", 3, false, false},
      {R"([{"parameter": "N", "notEquals": 3}])", -1, false, true},
      {R"([{"parameter": "N", "greater": 0}])", 0, false, false},
      {R"([{"parameter": "N", "greater": 0}])", 1, false, true},
      {R"([{"parameter": "N", "less": 0}])", -1, false, true},
      {R"([{"parameter": "N", "less": 0}])", 0, false, false},
      {R"([{"parameter": "H", "is": true}])", 0, true, true},
      {R"([{"parameter": "H", "is": true}])", 0, false, false},
      {R"([{"parameter": "H", "is": false}])", 0, false, true},
      // All conditions must hold.
      {R"([{"parameter": "H", "is": true}, {"parameter": "N", "equals": 5}])", 5, true, true},
      {R"([{"parameter": "H", "is": true}, {"parameter": "N", "equals": 5}])", 4, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.conditions);
    // Splices the row's conditions into the controller text between two raw strings, so they must
    // form a complete JSON array.
    const auto& c = Controller(std::string(R"({
      "parameters": [{"name": "N", "type": "int"}, {"name": "H", "type": "bool"}],
      "states": [{"name": "From", "transitions": [{"to": "To", "conditions": )") + k.conditions + R"(}]}, {"name": "To"}]
    })");
    Animator* a = Make(c);
    a->SetInteger("N", k.n);
    a->SetBool("H", k.h);
    Run(2);
    EXPECT_EQ(a->CurrentStateName(), k.fires ? "To" : "From");
    // Removes this row's object before the next Make replaces root; otherwise the old animators
    // would pile up in the scene and keep running.
    rt.scene().DestroyImmediate(root);
  }
}

TEST_F(AnimationTest, ExitTimeHoldsATransitionUntilThatShareOfTheClip) {
  // The clip lasts one second, so an exit time equals seconds here, and steps of 0.125 land
  // exactly on 0.5 and 0.75.
  const auto& c = Controller(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": {"second": {"tracks": [{"node": "Body", "position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
    "states": [
      {"name": "Timed", "clip": "second", "transitions": [{"to": "Gated", "exitTime": 0.5}]},
      {"name": "Gated", "clip": "second", "transitions": [{"to": "End", "exitTime": 0.75, "conditions": [{"parameter": "Go"}]}]},
      {"name": "End"}
    ]
  })");
  Animator* a = Make(c);
  // Three steps reach 0.375, short of 0.5. The fourth reaches exactly 0.5 and fires, so meeting
  // the exit time is enough.
  Run(3, 0.125);
  EXPECT_EQ(a->CurrentStateName(), "Timed");
  Run(1, 0.125);
  EXPECT_EQ(a->CurrentStateName(), "Gated");

  a->SetTrigger("Go");
  // Gated counts from its own start: five steps make 0.625, below 0.75, and the sixth makes 0.75.
  // The trigger set at the beginning must survive until then.
  Run(5, 0.125);
  EXPECT_EQ(a->CurrentStateName(), "Gated") << "the trigger waits for the exit time";
  EXPECT_TRUE(a->GetBool("Go"));
  Run(1, 0.125);
  EXPECT_EQ(a->CurrentStateName(), "End");
  EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimationTest, ATransitionBlendsThePoseForItsDuration) {
  Animator* a = Make(Controller(kLeftRight));
  const double dt = 1.0 / 32;  // exact in binary, so 0.25 s is 8 frames
  Run(1, dt);
  EXPECT_FALSE(a->IsInTransition(0));
  a->SetTrigger("Go");
  Run(1, dt);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(a->CurrentStateName(), "Right");
  // In the frame a transition fires, the state name already changes but the blend has weight 0, so
  // the old pose still shows.
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 0);

  // Starts at 1 for the frame that fired, which is already in transition. Seven more frames follow
  // and the next one ends the blend, so the count is 8 and 8/32 is 0.25.
  int framesInTransition = 1;
  std::vector<float> xs;
  // The limit of 100 turns a transition that never ends into a failed check instead of an endless
  // loop.
  while (a->IsInTransition(0) && framesInTransition < 100) {
    Run(1, dt);
    xs.push_back(body->LocalPosition().x);
    framesInTransition += a->IsInTransition(0);
  }
  EXPECT_DOUBLE_EQ(framesInTransition * dt, 0.25);
  ASSERT_GE(xs.size(), 4u);
  // The fourth frame after firing is 4/32 = 0.125 seconds into the blend, half of 0.25, so x is
  // midway between 0 and 10.
  EXPECT_NEAR(xs[3], 5.0f, 1e-4) << "halfway through the transition";
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 10);

  // An instant transition shows the new pose in the frame it fires.
  a->SetTrigger("Back");
  Run(1, dt);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 0);

  // The state a blend leads to waits with its own transitions until the blend ends.
  a->SetTrigger("Go");
  Run(1, dt);
  a->SetTrigger("Back");
  // Six frames after firing is 6/32 = 0.1875 seconds, still inside the blend, so Back has to wait.
  // The next two frames finish the blend and let it fire.
  Run(6, dt);
  EXPECT_EQ(a->CurrentStateName(), "Right");
  EXPECT_TRUE(a->IsInTransition(0));
  Run(2, dt);
  EXPECT_EQ(a->CurrentStateName(), "Left");
}

TEST_F(AnimationTest, ClipsKeyRotationScaleAndActiveAndLeaveOtherStatesAtRest) {
  const auto& c = Controller(R"({
    "parameters": [{"name": "Stop", "type": "trigger"}],
    "clips": {"spin": {"tracks": [
      {"node": "Body", "rotation": [[0, [0, 0, 0]], [1, [0, 0, 360]]], "scale": [[0, [1, 1, 1]], [1, [3, 1, 1]]]},
      {"node": "Body/Eye", "active": [[0, true], [0.5, false]]},
      {"node": "Fin", "position": [[0, [5, 5, 5]]]}
    ]}},
    "states": [
      {"name": "Spin", "clip": "spin", "transitions": [{"to": "Still", "conditions": [{"parameter": "Stop"}]}]},
      {"name": "Still"}
    ]
  })");
  Animator* a = Make(c);
  // A quarter of the way through the one-second clip: rotation is 360 × 0.25 = 90 and scale is 1 +
  // 2 × 0.25 = 1.5. The eye's next key, at 0.5, has not been reached.
  Run(1, 0.25);
  EXPECT_NEAR(body->LocalEulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(body->LocalScale().x, 1.5f, 1e-5);
  EXPECT_TRUE(eye->ActiveSelf());
  Run(2, 0.25);
  // At 0.75 the angle is 270 because the key angles are interpolated as numbers. Taking the
  // shortest way between 0 and 360 would give no turn at all.
  EXPECT_NEAR(body->LocalEulerAngles().z, 270, 1e-3) << "keys 0 to 360 make a whole turn";
  EXPECT_FALSE(eye->ActiveSelf());

  // A state that does not key a property shows the node as it was built.
  a->SetTrigger("Stop");
  // Still has no clip, and the transition has no duration, so the rest pose must appear within
  // this one frame.
  Run(1, 0.25);
  EXPECT_NEAR(body->LocalScale().x, 1, 1e-5);
  EXPECT_TRUE(eye->ActiveSelf());

  // The missing node is skipped and named once, also after a restart.
  root->SetActive(false);
  root->SetActive(true);
  Run(2, 0.25);
  EXPECT_EQ(LogLines("no node 'Fin'"), 1);
}

TEST_F(AnimationTest, EventsFireOncePerPassEvenWhenAStepSkipsOverThem) {
  // The clip lasts one second and the run covers frames × dt seconds. Without looping there is one
  // pass however long the run; with looping, 2.6 seconds pass time 0 at 0, 1 and 2, and Boom at
  // 0.5, 1.5 and 2.5.
  struct Case {
    bool loop;
    double dt;
    int frames;
    int starts;  // event at time 0
    int booms;   // event at time 0.5
  };
  const Case cases[] = {
      {false, 0.3, 10, 1, 1},
      {false, 0.7, 1, 1, 1},  // one step jumps over 0.5
      {true, 0.3, 5, 2, 2},   // t = 1.5: passes start at 0 and 1
      {true, 2.6, 1, 3, 3},   // one step covers three passes
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.loop) + " " + std::to_string(k.dt));
    const auto& c = Controller(std::string(R"({
      "clips": {"c": {"tracks": [{"node": "Body", "position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}],
                      "events": [{"time": 0.5, "name": "Boom"}, {"time": 0, "name": "Start"}]}},
      "states": [{"name": "S", "clip": "c", "loop": )") + (k.loop ? "true" : "false") + "}]}");
    Make(c);
    // Added after the build has ended, so receivers that join later must be reached as well.
    auto* second = root->AddComponent<EventLog>();
    // Sits on the child that the clip moves, to show that events stay on the animator's own object
    // and do not travel down the tree.
    auto* child = body->AddComponent<EventLog>();
    Run(k.frames, k.dt);
    EXPECT_EQ(events->Count("Start"), k.starts);
    EXPECT_EQ(events->Count("Boom"), k.booms);
    EXPECT_EQ(second->names, events->names) << "every component of the animator's object hears them";
    EXPECT_TRUE(child->names.empty());
    rt.scene().DestroyImmediate(root);
  }
}

TEST_F(AnimationTest, TimeScaleZeroFreezesEverything) {
  Animator* a = Make(Controller(kLeftRight));
  Run(1);
  rt.clock().SetTimeScale(0);
  a->SetTrigger("Go");
  // Frames still run but no animation time passes, so the trigger is neither consumed nor lost. It
  // fires in the first frame after time resumes.
  Run(30);
  EXPECT_EQ(a->CurrentStateName(), "Left");
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetBool("Go"));
  rt.clock().SetTimeScale(1);
  Run(1);
  EXPECT_TRUE(a->IsInTransition(0));
}

TEST_F(AnimationTest, AnyStateTransitionLeavesEveryState) {
  const auto& c = Controller(R"({
    "parameters": [{"name": "Fly", "type": "trigger"}, {"name": "Land", "type": "trigger"},
                   {"name": "Die", "type": "trigger"}, {"name": "Wake", "type": "trigger"}],
    "states": [
      {"name": "Idle", "transitions": [{"to": "Fly", "conditions": [{"parameter": "Fly"}], "duration": 0.5}]},
      {"name": "Fly", "transitions": [{"to": "Land", "conditions": [{"parameter": "Land"}]}]},
      {"name": "Land"},
      {"name": "Die"}
    ],
    "anyState": [
      {"to": "Die", "conditions": [{"parameter": "Die"}], "duration": 0.1},
      {"to": "Idle", "conditions": [{"parameter": "Wake"}], "canTransitionToSelf": true}
    ]
  })");
  // Each step sets a trigger (or none) and runs some frames.
  struct Step {
    const char* trigger;
    int frames;
  };
  struct Case {
    std::vector<Step> steps;
    const char* state;
    bool blending;
  };
  // Each row brings the animator into another situation before Die is set: at rest, in a blend,
  // after a blend, and already blending into Die. Forty frames are 0.67 seconds, enough to finish
  // the 0.5 second blend to Fly before Land is set.
  const Case cases[] = {
      {{}, "Idle", false},
      {{{"Fly", 1}}, "Fly", true},  // interrupted mid-blend
      {{{"Fly", 40}, {"Land", 1}}, "Land", false},
      {{{"Die", 1}}, "Die", true},
  };
  Animator* a = Make(c);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    // Restarts the shared animator, which clears the state, blend and triggers left by the
    // previous row.
    root->SetActive(false);
    root->SetActive(true);
    for (const Step& step : k.steps) {
      a->SetTrigger(step.trigger);
      Run(step.frames);
    }
    // Stops the test if the setup failed, since reaching Die from the wrong situation would prove
    // nothing.
    ASSERT_EQ(a->CurrentStateName(), k.state);
    ASSERT_EQ(a->IsInTransition(0), k.blending);
    a->SetTrigger("Die");
    Run(1);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    // Ten frames are about 0.17 seconds, longer than the 0.1 second blend into Die.
    Run(10);
    EXPECT_FALSE(a->IsInTransition(0));
  }

  // Already dying: no transition into itself, and the trigger waits.
  a->SetTrigger("Die");
  Run(1);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetBool("Die"));
  // Without this the waiting trigger would fire as soon as Wake leads to Idle, and the any-state
  // transition would lead straight back to Die.
  a->ResetTrigger("Die");

  // With canTransitionToSelf the state restarts.
  a->SetTrigger("Wake");
  Run(1);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  Run(3);
  a->SetTrigger("Wake");
  Run(1);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  // The state is called Idle before and after, so the name cannot show a restart; the time back at
  // 0 and the spent trigger do.
  EXPECT_FLOAT_EQ(a->NormalizedTime(), 0);
  EXPECT_FALSE(a->GetBool("Wake"));
}

// Receivers that tear their own object down in the middle of an event.
struct Destroyer : engine::Component {
  // Destroys the object that is being notified, so the animator must not touch itself or its
  // receivers once this call returns.
  void OnAnimationEvent(const std::string&) override { gameObject().scene().DestroyImmediate(&gameObject()); }
};
struct Switcher : engine::Component {
  void OnAnimationEvent(const std::string&) override { gameObject().SetActive(false); }
};

TEST_F(AnimationTest, CodeCalledByAnAnimatorMayDestroyOrDeactivateIt) {
  // Both events share the time 0.1, so when Boom's receiver destroys or deactivates the object,
  // Again is still due in the same step.
  const auto& c = Controller(R"({
    "clips": {"c": {"tracks": [{"node": "Body", "position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}],
                    "events": [{"time": 0.1, "name": "Boom"}, {"time": 0.1, "name": "Again"}]}},
    "states": [{"name": "S", "clip": "c", "loop": true}]
  })");
  Make(c);
  root->AddComponent<Destroyer>();
  Make(c);
  // Added ahead of the second EventLog, so the object is already inactive when that log's turn
  // comes; it must miss even Boom, not just Again.
  root->AddComponent<Switcher>();
  auto* after = root->AddComponent<EventLog>();
  // From here events refers to the third object's log. That object has no disruptive receiver and
  // shows whether the update carried on past the other two.
  Make(c);
  rt.scene().DestroyImmediate(body);  // a keyed node goes away under a living animator
  ASSERT_EQ(rt.animation().AnimatorCount(), 3u);

  Run(1, 0.2);
  // Only the destroyed animator leaves the count; the deactivated one is still included.
  EXPECT_EQ(rt.animation().AnimatorCount(), 2u);
  EXPECT_EQ(after->names.size(), 0u) << "a deactivated object hears no more events";
  EXPECT_EQ(events->Count("Boom"), 1) << "the animators after them still ran";
  EXPECT_EQ(events->Count("Again"), 1);
}

TEST_F(AnimationTest, BadFilesNameTheFileAndThePlace) {
  // The message must match in full. Indices count from zero, so "transition 2" is the third in the
  // list, and the path of clip, track, key or state leads to the exact spot.
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"parameters": [{"name": "Fly", "type": "trigger"}],
           "states": [{"name": "Idle", "transitions": [{"to": "Idle", "exitTime": 1}, {"to": "Idle", "exitTime": 1},
                                                        {"to": "Idle", "conditions": [{"parameter": "Flyy"}]}]}]})",
       "animations/bad.json: state 'Idle': transition 2: condition 0: unknown parameter 'Flyy'"},
      {R"({"states": [{"name": "Idle", "transitions": [{"to": "Jump", "exitTime": 1}]}]})",
       "animations/bad.json: state 'Idle': transition 0: unknown state 'Jump'"},
      {R"({"states": [{"name": "Idle", "transitions": [{"to": "Idle", "exitTme": 1}]}]})",
       "animations/bad.json: state 'Idle': transition 0: unknown field 'exitTme'"},
      {R"({"states": [{"name": "Idle", "clip": "idel"}]})", "animations/bad.json: state 'Idle': unknown clip 'idel'"},
      {R"({"clips": {"blink": {"tracks": [{"node": "Eye", "scale": [[0, [1, 1, 1]], [0, [1, 0, 1]]]}]}},
           "states": [{"name": "Idle"}]})",
       "animations/bad.json: clip 'blink': track 0: scale key 1: key times must increase"},
      {R"({"states": [{"name": "Idle"}], "anyState": [{"to": "Idle"}]})",
       "animations/bad.json: any state: transition 0: a transition without conditions needs an 'exitTime'"},
      {R"({"parameters": [{"name": "Horizontal", "type": "bool"}],
           "states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Horizontal"}]}]}]})",
       "animations/bad.json: state 'Idle': transition 0: condition 0: 'Horizontal' is a bool: write \"is\": true or false"},
      {R"({"parameters": [{"name": "N", "type": "float"}], "states": [{"name": "Idle"}]})",
       "animations/bad.json: parameter 0: unknown type 'float' (\"int\", \"bool\" or \"trigger\")"},
      {R"({"states": []})", "animations/bad.json: states: needs at least one state"},
      // Beyond what a float holds: refused before it is converted.
      {R"({"clips": {"blink": {"tracks": [{"node": "Eye", "scale": [[0, [1, 1e39, 1]]]}]}}, "states": [{"name": "Idle"}]})",
       "animations/bad.json: clip 'blink': track 0: scale key 0: 1e+39 is out of range"},
      {R"({"clips": {"blink": {"tracks": [{"node": "Eye", "position": [[-1e39, [0, 0, 0]]]}]}}, "states": [{"name": "Idle"}]})",
       "animations/bad.json: clip 'blink': track 0: position key 0: time: -1e+39 is out of range"},
  };
  for (const Case& k : cases) {
    try {
      AnimatorController::FromJson(nlohmann::json::parse(k.json), "animations/bad.json");
      // Records a failure without leaving the loop, so one wrongly accepted file does not hide the
      // results of the remaining rows.
      ADD_FAILURE() << "accepted: " << k.message;
    } catch (const engine::DataError& e) {
      EXPECT_EQ(std::string(e.what()), k.message);
    }
  }
}

TEST_F(AnimationTest, TemplatesNameTheirControllerByPath) {
  GameObject* fish = rt.scene().Instantiate(rt.assets().LoadTemplate("templates/fish.json"));
  auto* a = fish->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // Compares addresses: the template's field and a direct Load of the same path must yield one
  // shared controller, not two equal copies.
  EXPECT_EQ(a->controller, &rt.assets().Load<AnimatorController>("animations/blink.json"));
  a->SetTrigger("Blink");
  Run(2, 0.1);
  EXPECT_NEAR(fish->Find("Eye")->LocalScale().y, 0.2f, 1e-5);
  Run(1, 0.1);
  EXPECT_EQ(a->CurrentStateName(), "Open");

  try {
    rt.assets().LoadTemplate("templates/typo_fish.json");
    ADD_FAILURE() << "a template with a broken controller loaded";
  } catch (const engine::DataError& e) {
    const std::string message = e.what();
    // Searches for parts, not the full text, because the error is layered: the template's path,
    // the field that failed, then the controller's own message with its file and place.
    EXPECT_NE(message.find("templates/typo_fish.json"), std::string::npos) << message;
    EXPECT_NE(message.find("field 'controller'"), std::string::npos) << message;
    EXPECT_NE(message.find("animations/typo.json: state 'Idle': transition 0: condition 0: unknown parameter 'Flyy'"),
              std::string::npos)
        << message;
  }
}

}  // namespace
