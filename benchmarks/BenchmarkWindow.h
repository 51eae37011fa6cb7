#pragma once
// The window every drawing benchmark draws in: the logical 1024 x 768 space, windowed.

#include <cstdio>

#include "lle/lle.h"

namespace Benchmark {

constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;

// The benchmarks drive the frames themselves; the loop is never started.
class NoListener final : public IlleListener {
 public:
  bool OnFrame() override { return true; }
  bool OnRender() override { return true; }
};

// The low-level engine with its window open, or null (reported on standard error).
inline LLE* OpenWindow(IlleListener& listener, const char* title) {
  LLE* lle = lleCreate();
  lle->System_SetStateListener(lleListenerState::Listener, &listener);
  lle->System_SetStateBool(lleBoolState::Windowed, true);
  lle->System_SetStateInt(lleIntState::WindowWidth, kLogicalWidth);
  lle->System_SetStateInt(lleIntState::WindowHeight, kLogicalHeight);
  lle->System_SetStateString(lleStringState::Title, title);
  if (lle->System_Initiate()) return lle;
  std::fprintf(stderr, "%s: no window or no OpenGL 3.3 device\n", title);
  lle->Release();
  return nullptr;
}

}  // namespace Benchmark
