// What building effector keys costs: the key builders against the same keys added one by
// one with AddKey (each of which looks for a key of the same time), by key count. The
// builders should grow about linearly with the count, AddKey in a row quadratically.

#include <benchmark/benchmark.h>

#include "Engine/Effectors/Effector.h"
#include "Engine/Object/Object.h"
#include "lle/lleVector.h"

namespace {

void Oscillation(benchmark::State& state) {
  const auto count = static_cast<float>(state.range(0));
  for (auto _ : state) {
    ORN::CObject object;
    ORN::CEffector* effector = object.CreateEffector();
    effector->AddHarmoniouslyChangingLoopPropertyKeys(ORN::EProperty::Angle, -10, 10, 2, count);
    benchmark::DoNotOptimize(effector->GetTotalTime());
    object.DestroyEffectors();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Curve(benchmark::State& state) {
  const auto count = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    ORN::CObject object;
    ORN::CEffector* effector = object.CreateEffector();
    effector->AddInterpolatedPositionKeys(lleVector(0, 0), lleVector(100, 0), lleVector(0, 100), lleVector(100, 100),
                                          count, 5, 0);
    benchmark::DoNotOptimize(effector->GetTotalTime());
    object.DestroyEffectors();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void KeysOneByOne(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ORN::CObject object;
    ORN::CEffector* effector = object.CreateEffector();
    for (int i = 0; i < count; ++i) {
      effector->AddKey(ORN::EProperty::Angle, static_cast<float>(i) / static_cast<float>(count), static_cast<float>(i));
    }
    benchmark::DoNotOptimize(effector->GetTotalTime());
    object.DestroyEffectors();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Oscillation)->RangeMultiplier(16)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(Curve)->RangeMultiplier(16)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(KeysOneByOne)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
