/*
 * Turns queued finger events into one touch per finger per frame, and answers which keys were
 * pressed. Down, Move, Up and Cancel raise `received` at once, then queue the event on the
 * finger's entry; NextFrame takes from each queue only what a single phase can report and leaves
 * the rest for later frames. It must run once a frame, as a finger that has ended stays listed
 * until the next call removes it.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

bool TouchInput::KeyPressed(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// Skips finished entries, so a finger pressed again after its end was reported starts afresh. The
// reference lasts only until fingers_ next grows or shrinks.
TouchTracker::Finger& TouchTracker::Get(std::int64_t id) {
  for (auto& f : fingers_) {
    if (f.id == id && !f.finished) return f;
  }
  Finger f;
  f.id = id;
  fingers_.push_back(std::move(f));
  return fingers_.back();
}

bool TouchTracker::AnyDown() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down && !f.finished; });
}

void TouchTracker::Down(std::int64_t finger, Vec2 position) {
  received.Raise(Action::Down, finger, position);
  Get(finger).queue.push_back({Kind::Down, position});
}
void TouchTracker::Move(std::int64_t finger, Vec2 position) {
  received.Raise(Action::Move, finger, position);
  Get(finger).queue.push_back({Kind::Move, position});
}
void TouchTracker::Up(std::int64_t finger, Vec2 position) {
  received.Raise(Action::Up, finger, position);
  Get(finger).queue.push_back({Kind::Up, position});
}
void TouchTracker::Cancel(std::int64_t finger) {
  received.Raise(Action::Cancel, finger, Vec2(0, 0));
  Get(finger).queue.push_back({Kind::Cancel, {}});
}

std::vector<Touch> TouchTracker::NextFrame() {
  // A finger whose end was reported last frame is gone now.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.finished; }),
                 fingers_.end());
  std::vector<Touch> out;
  for (auto& f : fingers_) {
    auto& q = f.queue;
    // Events for a finger that never went down carry no touch.
    while (!f.down && !q.empty() && q.front().kind != Kind::Down) q.erase(q.begin());
    // Only stray events came: the entry reports nothing and is removed by the next call.
    if (!f.down && q.empty()) {
      f.finished = true;
      continue;
    }
    Touch t;
    t.fingerId = f.id;
    const Vec2 before = f.position;
    // Only the Down is taken: Down, Move, Move, Up within one frame come out as Began, then Moved
    // at the last position, then Ended.
    if (!f.down) {
      f.down = true;
      f.position = q.front().position;
      q.erase(q.begin());
      t.phase = TouchPhase::Began;
    } else {
      std::size_t used = 0;
      bool moved = false;
      // A second press of a finger already down is a move.
      while (used < q.size() && (q[used].kind == Kind::Move || q[used].kind == Kind::Down)) {
        f.position = q[used].position;
        moved = true;
        ++used;
      }
      if (moved) {
        t.phase = TouchPhase::Moved;
      } else if (!q.empty() && q.front().kind == Kind::Up) {
        f.position = q.front().position;
        t.phase = TouchPhase::Ended;
        f.finished = true;
        used = 1;
      } else if (!q.empty() && q.front().kind == Kind::Cancel) {
        t.phase = TouchPhase::Canceled;
        f.finished = true;
        used = 1;
      } else {
        t.phase = TouchPhase::Stationary;
      }
      q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(used));
    }
    t.position = f.position;
    // `before` is last frame's position, so merged moves count in full: from (10, 10) over (12,
    // 10) to (15, 10) gives (5, 0).
    t.deltaPosition = t.phase == TouchPhase::Began ? Vec2(0, 0) : f.position - before;
    out.push_back(t);
  }
  return out;
}

}  // namespace engine
