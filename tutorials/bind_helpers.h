#pragma once
// What the presenters' Binds share.
#include <string>

#include "engine/build_context.h"

namespace game {

// A presenter's references are scene data; in a dry run (a template checked
// on its own) they cannot be resolved yet.
inline void PresenterNeeds(bool present, const char* field, engine::BuildContext& ctx) {
  if (!ctx.DryRun() && !present) ctx.Fail(std::string("the presenter needs its '") + field + "'");
}

}  // namespace game
