#include "tutorials/tutorial_for_level.h"

#include <vector>

#include "engine/object.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "player/camera_shake.h"
#include "tutorials/tutorial_action_presenter.h"
#include "tutorials/tutorial_script.h"

namespace game {

void TutorialForLevel::OnCreate() { actionPresenter = gameObject().GetComponent<TutorialActionPresenter>(); }

std::string TutorialForLevel::Subject() const { return topic.empty() ? InteractiveObjectTypeName(type) : topic; }

void TutorialForLevel::Show(engine::Text* text) {
  gameObject().SetActive(true);
  isShowTime = true;
  tip = text;
  startTime = Now();
  stateIndex = 0;
  resetPending = true;
}

void TutorialForLevel::Hide() {
  if (tip) tip->text = "";
  isShowTime = false;
  gameObject().SetActive(false);
}

void TutorialForLevel::LateTick() {
  if (!isShowTime) return;
  if (resetPending) {
    // A showing hidden half-way may have left a charge running or a bomb
    // exploded; every showing starts from the same scene. Done here, not in
    // Show, so that the objects have had their first activation.
    resetPending = false;
    if (actionPresenter) actionPresenter->ResetPresenter();
    KeepShakesInside();
  }
  const std::span<const TutorialStep> script = topic.empty() ? TutorialScriptFor(type) : TutorialScriptForTopic(topic);
  if (stateIndex < 0 || stateIndex >= static_cast<int>(script.size())) return;
  const TutorialStep& step = script[static_cast<std::size_t>(stateIndex)];
  const float t = Now() - startTime;
  if (!(t > timeForAppearance + step.spacings * timeForEachState + step.extra)) return;
  const bool last = stateIndex + 1 == static_cast<int>(script.size());
  stateIndex = last ? 0 : stateIndex + 1;
  if (step.trigger && actionPresenter) {
    actionPresenter->SetTrigger(step.trigger);
    KeepShakesInside();  // a step may have made objects (the bazooka's fresh mine)
  }
  if (step.tip && tip) tip->text = TutorialTip(runtime(), *step.tip);
  // The loop starts over after its last step's trigger.
  if (last) startTime = Now();
}

// The game's camera follows the fish: a shot or an explosion of the
// demonstration would shake the level waiting behind the panel.
void TutorialForLevel::KeepShakesInside() {
  std::vector<CameraShakeTransmitter*> transmitters;
  gameObject().GetComponentsInChildren(transmitters, true);
  for (CameraShakeTransmitter* t : transmitters) t->SetEnabled(false);
}

void TutorialForLevel::Bind(engine::TypeBuilder<TutorialForLevel>& type) {
  type.Field("objectType", &TutorialForLevel::type)
      .Field("timeForAppearance", &TutorialForLevel::timeForAppearance)
      .Field("timeForEachState", &TutorialForLevel::timeForEachState)
      .Field("topic", &TutorialForLevel::topic)
      .Check([](const TutorialForLevel& t, engine::BuildContext& ctx) {
        if (!t.topic.empty() && TutorialScriptForTopic(t.topic).empty()) {
          std::string known;
          for (const std::string& name : TutorialTopics()) known += (known.empty() ? "'" : ", '") + name + "'";
          ctx.Fail("no demonstration script has the topic '" + t.topic + "' (there are " + known + ")");
        }
        const std::span<const TutorialStep> script =
            t.topic.empty() ? TutorialScriptFor(t.type) : TutorialScriptForTopic(t.topic);
        if (!script.empty() && !t.gameObject().GetComponent<TutorialActionPresenter>())
          ctx.Fail("a demonstration needs a presenter on its own object");
      });
}

}  // namespace game
