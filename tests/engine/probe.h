#pragma once
// A component that writes its lifecycle calls into a journal, for tests of
// the order in which the scene drives components.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/registry.h"

namespace testing_support {

class Probe : public engine::Component {
 public:
  std::string label;
  engine::GameObject* target = nullptr;
  Probe* peer = nullptr;
  std::vector<std::string>* journal = nullptr;

  static std::vector<std::string>*& DefaultJournal() {
    static std::vector<std::string>* j = nullptr;
    return j;
  }
  void Note(const std::string& what) {
    auto* j = journal ? journal : DefaultJournal();
    if (j) j->push_back(label + "." + what);
  }
  void OnCreate() override { Note("create"); }
  void OnActivate() override { Note("activate"); }
  void OnFirstActivate() override { Note("first"); }
  void Tick() override { Note("tick"); }
  void LateTick() override { Note("late"); }
  void OnDeactivate() override { Note("deactivate"); }
  void OnDestroy() override { Note("destroy"); }

  static void Register(engine::ComponentRegistry& r) {
    r.Add<Probe>("Probe").Field("label", &Probe::label).Field("target", &Probe::target).Field("peer", &Probe::peer);
  }
};

}  // namespace testing_support
