// The cost of one frame for scenes of many ticking components: what the
// engine spends per component on top of the component's own work.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine_components.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace {

// As small as a component's frame gets: read the frame time, move a value.
class Spinner : public engine::Component {
 public:
  float speed = 90;
  float angle = 0;
  void Tick() override { angle += speed * DeltaTime(); }
};

void BM_Frame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  engine::Runtime runtime({"", "", 1}, registry);
  for (int i = 0; i < count; ++i) runtime.scene().CreateObject("Spinner " + std::to_string(i))->AddComponent<Spinner>();
  runtime.Step(1.0 / 60);  // first activations
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.counters["components"] = count;
  state.counters["per_component"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
