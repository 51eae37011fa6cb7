#pragma once
// The window every drawing benchmark draws in: the logical 1024 x 768 space, windowed;
// and the textures they fill.

#include <cstdint>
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

// A texture filled by a function of (x, y) giving ARGB; null when none can be made.
template <typename Pixel>
lleTexture MakeTexture(LLE& lle, int width, int height, Pixel pixel) {
  lleTexture texture = lle.Texture_Create(width, height);
  if (!texture) return nullptr;
  int pitch = 0;
  std::uint32_t* p = lle.Texture_Lock(texture, false, 0, 0, 0, 0, &pitch);
  for (int y = 0; y < height && p; ++y) {
    for (int x = 0; x < width; ++x) p[y * pitch + x] = pixel(x, y);
  }
  lle.Texture_Unlock(texture);
  return texture;
}

}  // namespace Benchmark
