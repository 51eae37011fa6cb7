// The cost of entering and leaving a profiler zone: from the same call path as last time
// (the block's node cache answers) and from alternating parents (the node table answers).

#include <benchmark/benchmark.h>

#include "Engine/Profiler/Profiler.h"

namespace {

void Leaf() { ORN_PROFILE_ZONE("Leaf"); }

void ParentA() {
  ORN_PROFILE_ZONE("ParentA");
  Leaf();
}

void ParentB() {
  ORN_PROFILE_ZONE("ParentB");
  Leaf();
}

void SamePath(benchmark::State& state) {
  ORN::Profiler::Reset();
  for (auto _ : state) Leaf();
  state.SetItemsProcessed(state.iterations());
  ORN::Profiler::Reset();
}
BENCHMARK(SamePath);

// Four zone entries an iteration, two of them looked up in the table.
void AlternatingParents(benchmark::State& state) {
  ORN::Profiler::Reset();
  for (auto _ : state) {
    ParentA();
    ParentB();
  }
  state.SetItemsProcessed(4 * state.iterations());
  ORN::Profiler::Reset();
}
BENCHMARK(AlternatingParents);

void Fold(benchmark::State& state) {
  ORN::Profiler::Reset();
  for (int i = 0; i < 100; ++i) {
    ParentA();
    ParentB();
  }
  for (auto _ : state) ORN::Profiler::Update(0.9f);
  ORN::Profiler::Reset();
}
BENCHMARK(Fold);

}  // namespace

BENCHMARK_MAIN();
