#pragma once
// Touch input shaped like a phone's: each frame a list of touches, each with a
// finger id, a position in screen pixels (y grows upwards from the bottom
// edge) and one phase. Plus the keys pressed this frame and the screen size.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  std::int64_t fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class TouchInput {
 public:
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  // True in the frame in which the key ("escape", "c", "space") was pressed.
  bool KeyPressed(std::string_view key) const;
  const std::vector<std::string>& KeysPressed() const { return keys_; }
  float ScreenWidth() const { return width_; }
  float ScreenHeight() const { return height_; }

  void SetFrame(std::vector<Touch> touches, std::vector<std::string> keys) {
    touches_ = std::move(touches);
    keys_ = std::move(keys);
  }
  void SetScreenSize(float width, float height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::vector<Touch> touches_;
  std::vector<std::string> keys_;
  float width_ = 1080;
  float height_ = 1920;
};

// Turns finger events that arrive at any moment (mouse, touch screen, input
// script) into one phase per finger per frame, as a phone reports them: a
// press and a release in the same frame are seen in two frames.
class TouchTracker {
 public:
  enum class Action { Down, Move, Up, Cancel };

  void Down(std::int64_t finger, Vec2 position);
  void Move(std::int64_t finger, Vec2 position);
  void Up(std::int64_t finger, Vec2 position);
  void Cancel(std::int64_t finger);
  // The touch list of the next frame; consumes the events it reports.
  std::vector<Touch> NextFrame();
  bool AnyDown() const;

  // Raised for every finger event handed in, in the order they come (the
  // session's recording listens), whoever hands it in.
  Event<Action, std::int64_t, Vec2> received;

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Pending {
    Kind kind;
    Vec2 position;
  };
  struct Finger {
    std::int64_t id = 0;
    bool down = false;        // Began has been reported
    bool finished = false;    // Ended or Canceled has been reported
    Vec2 position{0, 0};
    std::vector<Pending> queue;
  };
  Finger& Get(std::int64_t id);
  std::vector<Finger> fingers_;  // in the order the fingers went down
};

}  // namespace engine
