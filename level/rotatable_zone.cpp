/*
 * Moves a zone's exit jumper between two places and relinks the entry and exit jumpers to suit.
 * Activation saves the entry jumper's successors and makes the first Switch; Switch changes the
 * links at once and sets a target, Tick moves the jumper towards it, and EndSlide puts it exactly
 * in place and reactivates a waiting fish. The checks in Bind report unusable data when a zone is
 * built.
 */
#include "level/rotatable_zone.h"

#include <algorithm>

#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "level/bind_helpers.h"
#include "player/player.h"
#include "world/level_data_check.h"
#include "world/node_fields.h"

namespace game {

void Switcher::Switch(PathDirection orintation) {
  // Any value other than LEFT_UP is shown as an exit on the right.
  const bool exitOnTheLeft = orintation == PathDirection::LEFT_UP;
  if (leftButtonRenderer) leftButtonRenderer->material() = exitOnTheLeft ? greenButtonMat : redButtonMat;
  if (rightButtonRenderer) rightButtonRenderer->material() = exitOnTheLeft ? redButtonMat : greenButtonMat;
}

void RotatableZone::OnFirstActivate() {
  InteractiveObject::OnFirstActivate();
  soundEffect = gameObject().GetComponent<engine::AudioSource>();
  // Must come before Switch, which overwrites one of these slots with the exit jumper. Saved
  // afterwards, a zone whose data says LEFT_UP would keep the exit jumper as successor 1 and lose
  // the one the level gave.
  SetSwitcherNextObjects(jumperIn);
  Switch();
  // The default places are 6 units apart, which gives 6 units per second.
  velocity = glm::length(localRightPosition - localLeftPosition) / TIME_FOR_SWITCH;
}

void RotatableZone::SetSwitcherNextObjects(InteractiveObject* switcherNode) {
  // Cleared first, so a null node or a list shorter than two leaves null entries rather than old
  // ones.
  switcherNextObjects = {};
  if (!switcherNode) return;
  for (std::size_t i = 0; i < switcherNextObjects.size() && i < switcherNode->nextObjects.size(); ++i) {
    switcherNextObjects[i] = switcherNode->nextObjects[i];
  }
}

// Flips to the side opposite the current orientation. A call during a slide turns the jumper round
// from where it is.
void RotatableZone::Switch() {
  if (orientation != PathDirection::LEFT_UP && orientation != PathDirection::RIGHT_UP) return;
  InteractiveObject* in = jumperIn;
  InteractiveObject* out = jumperOut;
  // All tests come before the first change, so a refused switch leaves links, orientation and
  // position as they were.
  if (!in || !out || in->nextObjects.size() < 2 || out->nextObjects.size() < 2 || nextObjects.size() < 2) return;
  const bool toLeft = orientation == PathDirection::RIGHT_UP;
  targetPosition = toLeft ? localLeftPosition : localRightPosition;
  isMoving = true;
  if (soundEffect) soundEffect->Play();
  if (toLeft) {
    out->nextObjects[0] = nextObjects[0];
    out->nextObjects[1] = in;
    in->nextObjects[0] = out;
    // The entry jumper's other slot gets its saved successor back, because the previous flip may
    // have put the exit jumper there.
    in->nextObjects[1] = switcherNextObjects[1];
    orientation = PathDirection::LEFT_UP;
  } else {
    out->nextObjects[0] = in;
    out->nextObjects[1] = nextObjects[1];
    in->nextObjects[0] = switcherNextObjects[0];
    in->nextObjects[1] = out;
    orientation = PathDirection::RIGHT_UP;
  }
  if (switcher) switcher->Switch(orientation);
  // The links already describe the new layout while the exit jumper is still on its way, so a fish
  // waiting on the entry jumper must not jump until EndSlide.
  if (in->isCurrent && Player::_singleton) {
    Player::_singleton->Activate(false);
    Player::_singleton->HideTracks();
  }
}

// The step never passes the target, so a long frame ends the slide on the
// spot instead of swinging past it.
void RotatableZone::Tick() {
  if (!isMoving || !jumperOut) return;
  engine::GameObject& out = jumperOut->gameObject();
  const engine::Vec3 toTarget = targetPosition - out.LocalPosition();
  const float distance = glm::length(toTarget);
  const float step = std::min(velocity * DeltaTime(), distance);
  out.SetLocalPosition(out.LocalPosition() + engine::SafeNormalize(toTarget) * step);
  // distance - step is what remains after this move: at 6 units per second, a 0.05 s frame moves
  // 0.3, so from 0.45 away 0.15 remains and the slide ends in this frame.
  if (distance - step < SNAP_DISTANCE) EndSlide();
}

void RotatableZone::EndSlide() {
  isMoving = false;
  // Closes the last gap of less than SNAP_DISTANCE before the tracks are updated, so they are
  // worked out with the jumper in its final place.
  jumperOut->gameObject().SetLocalPosition(targetPosition);
  if (jumperIn && jumperIn->isCurrent && Player::_singleton) {
    Player::_singleton->UpdatePossibleTracks();
    Player::_singleton->Activate(true);
  }
}

void RotatableZone::SetNextObject(int index, InteractiveObject* interactiveObject, bool forced) {
  if (index < 0 || static_cast<std::size_t>(index) >= nextObjects.size()) return;
  // Switch copies the zone's slots into the exit jumper, so a successor set on the jumper alone
  // would be lost at a later flip.
  nextObjects[static_cast<std::size_t>(index)] = interactiveObject;
  if (jumperOut) jumperOut->SetNextObject(index, interactiveObject, forced);
}

std::string CheckRotatableZoneRail(const RotatableZone& zone) {
  if (zone.localLeftPosition != zone.localRightPosition) return {};
  return "a rotatable zone's localLeftPosition and localRightPosition are equal: its slide would never end";
}

// Switch silently does nothing when a jumper or its two successors are missing, so such data is
// reported here by name. The null tests come first because the later ones dereference both
// jumpers.
std::string CheckRotatableZone(const RotatableZone& zone) {
  if (!zone.jumperIn) return "a rotatable zone needs its entry jumper (jumperIn)";
  if (!zone.jumperOut) return "a rotatable zone needs its exit jumper (jumperOut)";
  if (zone.jumperIn == zone.jumperOut) return "a rotatable zone's entry and exit jumpers must differ";
  if (zone.jumperIn->nextObjects.size() < 2) {
    return "a rotatable zone's entry jumper '" + zone.jumperIn->gameObject().Path() + "' needs 2 successors, found " +
           std::to_string(zone.jumperIn->nextObjects.size());
  }
  if (zone.jumperOut->nextObjects.size() < 2) {
    return "a rotatable zone's exit jumper '" + zone.jumperOut->gameObject().Path() + "' needs 2 successors, found " +
           std::to_string(zone.jumperOut->nextObjects.size());
  }
  return {};
}

void RotatableZone::Bind(engine::TypeBuilder<RotatableZone>& type) {
  AddNodeFields(type)
      .Field("jumperIn", &RotatableZone::jumperIn)
      .Field("jumperOut", &RotatableZone::jumperOut)
      .Field("orientation", &RotatableZone::orientation)
      .Field("switcher", &RotatableZone::switcher)
      .Field("localLeftPosition", &RotatableZone::localLeftPosition)
      .Field("localRightPosition", &RotatableZone::localRightPosition)
      .Check([](const RotatableZone& zone, engine::BuildContext& ctx) {
        if (const std::string rail = CheckRotatableZoneRail(zone); !rail.empty()) ctx.Fail(rail);
        // The rail check above compares plain values and runs even in a dry run; the checks below
        // look at references to other objects.
        if (ctx.DryRun()) return;
        std::string problem = CheckSuccessors(zone);
        if (problem.empty()) problem = CheckRotatableZone(zone);
        if (!problem.empty()) ctx.Fail(problem);
        NeedReference(zone.switcher, "switcher", ctx);
      });
}

void Switcher::Bind(engine::TypeBuilder<Switcher>& type) {
  type.Field("leftButtonRenderer", &Switcher::leftButtonRenderer)
      .Field("rightButtonRenderer", &Switcher::rightButtonRenderer)
      .Field("redButtonMat", &Switcher::redButtonMat)
      .Field("greenButtonMat", &Switcher::greenButtonMat)
      .Check([](const Switcher& switcher, engine::BuildContext& ctx) {
        NeedReference(switcher.leftButtonRenderer, "leftButtonRenderer", ctx);
        NeedReference(switcher.rightButtonRenderer, "rightButtonRenderer", ctx);
      });
}

}  // namespace game
