/*
 * Each frame lets the script put in its events first, then records, pauses and steps the runtime,
 * in that order. The script's callbacks mostly leave marks (applied_, scriptAway_) that later
 * steps of the same frame consume, while closing an ad takes effect at once. Until Record is
 * called recorder_ is null and frames run unrecorded.
 */
#include "app/frame_step.h"

#include <cstdio>

#include "app/launch.h"
#include "app/recording.h"
#include "engine/ad_service.h"
#include "engine/runtime.h"

namespace app {

FrameStep::FrameStep(engine::Runtime& runtime, std::optional<engine::InputScript> script) : runtime_(runtime) {
  if (!script) return;
  script_.emplace(std::move(*script));
  script_->applied.Subscribe([this](const std::string& line) { applied_.push_back(line); });
  // Written at the end of the frame that saw the events, so that the line
  // carries that frame's number and time.
  frameEnded_ = runtime_.frameEnded.Subscribe([this] {
    for (const auto& line : applied_) runtime_.Trace(line);
    applied_.clear();
  });
  script_->adClose.Subscribe([this] {
    engine::AdService* ads = runtime_.services().ads;
    if (ads && ads->IsShowing()) {
      ads->CloseShownAd();
    } else {
      applied_.push_back("input: ad-close with no ad on screen");
    }
  });
  script_->away.Subscribe([this] { scriptAway_ = true; });
}

FrameStep::~FrameStep() {
  // The handler captures this, so it must not outlive the object; without a script it was never
  // subscribed.
  if (script_) runtime_.frameEnded.Unsubscribe(frameEnded_);
}

void FrameStep::Run(double dt, bool putAway) {
  if (script_) script_->BeforeFrame(runtime_, dt);
  // BeforeFrame may set scriptAway_, so it is read only afterwards and cleared at once, making one
  // `away` count for one frame. The recorder then gets the merged value.
  putAway = putAway || scriptAway_;
  scriptAway_ = false;
  if (recorder_) recorder_->BeforeStep(dt, putAway);
  if (runtime_.KeyPending("escape")) game::RequestPause(runtime_);
  if (putAway) putAway_.PutAway();
  putAway_.Follow(runtime_);
  runtime_.Step(dt);
  putAway_.Follow(runtime_);
}

const engine::DrawList& FrameStep::RunAndDraw(double dt, bool putAway) {
  Run(dt, putAway);
  engine::CollectDrawList(runtime_, list_);
  return list_;
}

std::vector<std::string> FrameStep::ScriptErrors() const {
  return script_ ? script_->Errors() : std::vector<std::string>{};
}

const std::string& FrameStep::Failure() const { return runtime_.Failure(); }

void FrameStep::Record(engine::RecordingHeader header, std::size_t mostBytes) {
  recorder_ = std::make_unique<Recorder>(runtime_, std::move(header), mostBytes);
}

int FinalExitCode(const FrameStep& step, const std::string& logFile, int code) {
  std::vector<std::string> errors = step.ScriptErrors();
  if (!step.Failure().empty()) errors.push_back(step.Failure());
  // With no errors the caller's code passes through unchanged, including a kExitError it already
  // set.
  if (errors.empty()) return code;
  if (logFile != "-") {
    for (const auto& e : errors) std::fprintf(stderr, "leapfin: %s\n", e.c_str());
  }
  return kExitError;
}

}  // namespace app
