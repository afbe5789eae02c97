#pragma once
// The fields every node of the level graph reads from its data: InteractiveObject
// and each kind of node built on it start their Bind with these.
#include "engine/registry.h"

namespace game {

template <class T>
engine::TypeBuilder<T> AddNodeFields(engine::TypeBuilder<T> type) {
  return type.Field("interactiveType", &T::interactiveType)
      .Field("isCurrent", &T::isCurrent)
      .Field("nextObjects", &T::nextObjects)
      .Field("landingOffset", &T::landingOffset)
      .Field("landingObject", &T::landingObject)
      .Field("isFollowLandingObject", &T::isFollowLandingObject)
      .Field("nextIndex", &T::nextIndex)
      .Field("isMainPath", &T::isMainPath);
}

}  // namespace game
