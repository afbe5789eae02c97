/*
 * Checks how SDL events become the game's input: fingers in window pixels, key names and window
 * flags. Most tests feed hand-made events through Translate and look at the PlatformInput it
 * returns; the last sends them through SDL's real queue with PollInput. The TouchState beside them
 * remembers which fingers are down, so what an event yields depends on those before it, and the
 * order in each list matters.
 */
#include "platform/input_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "sdl_events.h"

namespace platform {
namespace {

using namespace test_events;

// The input starts fresh on each call, but the caller owns the touches, so fingers still held
// carry over to a later call. The 400 by 800 size is set before translating because finger
// positions are scaled by it.
PlatformInput Translate(const std::vector<SDL_Event>& events, TouchState& touches) {
  PlatformInput input;
  input.width = 400;
  input.height = 800;
  for (const SDL_Event& e : events) TranslateEvent(e, touches, input);
  return input;
}

void ExpectFinger(const FingerEvent& f, FingerEvent::Kind kind, long long id, float x, float y) {
  EXPECT_EQ(f.kind, kind);
  EXPECT_EQ(f.fingerId, id);
  EXPECT_FLOAT_EQ(f.x, x);
  EXPECT_FLOAT_EQ(f.y, y);
}

// SDL reports the left button as a finger of the mouse "touch device", in
// 0..1 from the top-left; the game wants pixels from the bottom-left.
TEST(InputEvents, MouseDragIsFingerZeroWithYFromTheBottom) {
  // In a 400 by 800 window the first point, 0.25 across and 0.25 down, is x = 0.25 * 400 = 100 and
  // y = (1 - 0.25) * 800 = 600. The last, at the very bottom, has y = 0.
  TouchState touches;
  const PlatformInput input = Translate({Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f),
                                         Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
                                         Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.75f, 1.0f)},
                                        touches);
  // Asserted, not just expected: the lines below index the list and must not run past its end.
  ASSERT_EQ(input.fingers.size(), 3u);
  ExpectFinger(input.fingers[0], FingerEvent::Down, 0, 100, 600);
  ExpectFinger(input.fingers[1], FingerEvent::Move, 0, 200, 400);
  ExpectFinger(input.fingers[2], FingerEvent::Up, 0, 300, 0);
  EXPECT_TRUE(touches.down.empty());
}

TEST(InputEvents, TouchFingersNeverShareTheMouseId) {
  EXPECT_EQ(GameFingerId(SDL_MOUSE_TOUCHID, 0), 0);
  // Zero and -1 are the telling ids here: passing the finger's id through unchanged would turn 0
  // into the mouse's id, and adding one would do the same to -1.
  for (const SDL_FingerID finger : {SDL_FingerID{0}, SDL_FingerID{1}, SDL_FingerID{-1}, SDL_FingerID{123456789}}) {
    SCOPED_TRACE(finger);
    EXPECT_NE(GameFingerId(7, finger), 0);
  }
  EXPECT_NE(GameFingerId(7, 0), GameFingerId(7, 1));

  TouchState touches;
  // Both devices call their finger 0, so only the device tells them apart. If the two shared an
  // id, the touch's Down would look like a repeat and its Up would release the mouse.
  const PlatformInput input = Translate({Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f),
                                         Finger(SDL_FINGERDOWN, 7, 0, 0.9f, 0.9f),
                                         Finger(SDL_FINGERUP, 7, 0, 0.9f, 0.9f)},
                                        touches);
  ASSERT_EQ(input.fingers.size(), 3u);
  const long long touchId = GameFingerId(7, 0);
  ExpectFinger(input.fingers[1], FingerEvent::Down, touchId, 360, 80);
  ExpectFinger(input.fingers[2], FingerEvent::Up, touchId, 360, 80);
  ASSERT_EQ(touches.down.size(), 1u);  // the mouse is still held
  EXPECT_EQ(touches.down[0].id, 0);
}

TEST(InputEvents, StrayFingerEventsAreDropped) {
  TouchState touches;
  // Of these four events only the first Down of finger 3 gets through. The repeated Down has moved
  // to 0.6, yet it is not turned into a Move either.
  const PlatformInput input = Translate({Finger(SDL_FINGERMOTION, 7, 2, 0.5f, 0.5f),  // never went down
                                         Finger(SDL_FINGERUP, 7, 2, 0.5f, 0.5f),
                                         Finger(SDL_FINGERDOWN, 7, 3, 0.5f, 0.5f),
                                         Finger(SDL_FINGERDOWN, 7, 3, 0.6f, 0.5f)},  // repeated down
                                        touches);
  ASSERT_EQ(input.fingers.size(), 1u);
  EXPECT_EQ(input.fingers[0].kind, FingerEvent::Down);
}

// The mouse's own events arrive too; counting them would make every click two taps.
TEST(InputEvents, MouseEventsAddNoFingers) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 10;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  TouchState touches;
  EXPECT_TRUE(Translate({down, motion}, touches).fingers.empty());
}

TEST(InputEvents, LosingFocusCancelsHeldFingers) {
  for (const Uint8 what :
       {Uint8{SDL_WINDOWEVENT_FOCUS_LOST}, Uint8{SDL_WINDOWEVENT_MINIMIZED}, Uint8{SDL_WINDOWEVENT_HIDDEN}}) {
    // Uint8 is a character type, so without the conversion the trace would show a character
    // instead of the event's number.
    SCOPED_TRACE(int{what});
    TouchState touches;
    PlatformInput input = Translate({Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
                                     Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.5f), WindowEvent(what),
                                     Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.5f)},
                                    touches);
    ASSERT_EQ(input.fingers.size(), 3u);  // the late Up is not reported
    // A window event has no position of its own, so the Cancel takes the finger's last known one:
    // the motion to 0.25, 0.5 gives 100, 400, not the 200, 400 where it went down.
    ExpectFinger(input.fingers[2], FingerEvent::Cancel, 0, 100, 400);
    EXPECT_TRUE(touches.down.empty());
  }
}

TEST(InputEvents, WindowAndAppEventsSetTheirFlags) {
  TouchState touches;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event background{};
  background.type = SDL_APP_DIDENTERBACKGROUND;
  const PlatformInput a = Translate({quit, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, touches);
  EXPECT_TRUE(a.quit);
  EXPECT_TRUE(a.focusGained);
  EXPECT_FALSE(a.focusLost || a.minimized || a.restored || a.toggleFullscreen);

  // Minimizing and restoring within one batch sets both flags; the later event does not clear the
  // earlier one.
  const PlatformInput b = Translate({WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)}, touches);
  EXPECT_TRUE(b.minimized);
  EXPECT_TRUE(b.restored);
  EXPECT_FALSE(b.quit);

  EXPECT_TRUE(Translate({background}, touches).minimized);
}

TEST(InputEvents, KeysByLowerCaseNameAndFullscreenShortcuts) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    std::string name;
    bool toggles;
  };
  // Return toggles fullscreen only with Alt, left or right, while F11 needs no modifier. A key
  // that toggles is still reported by name, as the loop checks for every case.
  const std::vector<Case> cases = {
      {SDLK_ESCAPE, KMOD_NONE, "escape", false}, {SDLK_c, KMOD_NONE, "c", false},
      {SDLK_SPACE, KMOD_NONE, "space", false},   {SDLK_F11, KMOD_NONE, "f11", true},
      {SDLK_RETURN, KMOD_NONE, "return", false}, {SDLK_RETURN, KMOD_LALT, "return", true},
      {SDLK_KP_ENTER, KMOD_RALT, "keypad enter", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchState touches;
    const PlatformInput input = Translate({Key(c.key, c.mod)}, touches);
    ASSERT_EQ(input.keys.size(), 1u);
    EXPECT_EQ(input.keys[0], c.name);
    EXPECT_EQ(input.toggleFullscreen, c.toggles);
  }
}

TEST(InputEvents, HeldKeyRepeatsAreNotNewPresses) {
  TouchState touches;
  const PlatformInput input = Translate({Key(SDLK_F11), Key(SDLK_F11, KMOD_NONE, 1)}, touches);
  EXPECT_EQ(input.keys.size(), 1u);
}

// The whole path through SDL's queue, with the size taken from the window.
TEST(InputEvents, PollInputDrainsTheQueue) {
  auto window = testing::OpenHeadless(100, 200);
  TouchState touches;
  // Without this first poll, events left from opening the window could mix with the two pushed
  // below. It uses the same touches as the polls that follow.
  PollInput(*window, touches);  // whatever opening the window queued
  SDL_Event down = Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f);
  SDL_Event key = Key(SDLK_ESCAPE);
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure.
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  const PlatformInput input = PollInput(*window, touches);
  EXPECT_EQ(input.width, 100);
  EXPECT_EQ(input.height, 200);
  ASSERT_EQ(input.fingers.size(), 1u);
  // Here the size is the window's own 100 by 200, so the point is 0.5 * 100 = 50 and (1 - 0.25) *
  // 200 = 150.
  ExpectFinger(input.fingers[0], FingerEvent::Down, 0, 50, 150);
  EXPECT_EQ(input.keys, std::vector<std::string>{"escape"});
  // The finger is still held, but a poll reports only new events, so it is not listed again.
  EXPECT_TRUE(PollInput(*window, touches).fingers.empty());
}

}  // namespace
}  // namespace platform
