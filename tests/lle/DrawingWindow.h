#pragma once
// Drawing for real: a window on the test display, scenes drawn through the low-level
// engine, and the picture read back just before the buffers are swapped.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "System/Clock.h"
#include "System/FaultHooks.h"
#include "System/GlContext.h"
#include "System/GlRenderer.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

class CountingListener : public IlleListener {
 public:
  bool OnFrame() override { return true; }
  bool OnRender() override { return true; }
  bool OnExitRequest() override {
    ++exitRequests;
    return false;
  }
  bool OnGfxRestore() override {
    ++restores;
    return true;
  }
  int exitRequests = 0;
  int restores = 0;
};

inline lleQuad Quad(float x1, float y1, float x2, float y2, std::uint32_t colour, lleTexture texture = nullptr,
                    int blend = lleBlend::AlphaBlend, float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1) {
  lleQuad q;
  const float xs[4] = {x1, x2, x2, x1};
  const float ys[4] = {y1, y1, y2, y2};
  const float us[4] = {u1, u2, u2, u1};
  const float vs[4] = {v1, v1, v2, v2};
  for (int i = 0; i < 4; ++i) {
    q.v[i].x = xs[i];
    q.v[i].y = ys[i];
    q.v[i].z = 0.5f;
    q.v[i].col = colour;
    q.v[i].tx = us[i];
    q.v[i].ty = vs[i];
  }
  q.tex = texture;
  q.blend = blend;
  return q;
}

// Channels of two colours within a tolerance, alpha ignored (the window's alpha is not shown).
inline ::testing::AssertionResult SameColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "colour 0x" << (actual & 0xFFFFFF) << ", expected 0x"
                                           << (expected & 0xFFFFFF);
    }
  }
  return ::testing::AssertionSuccess();
}

// A window of kWidth x kHeight client pixels; Start opens it with a logical size.
class DrawingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "drawing tests need an X display (scripts/test starts one)";
    lle = lleCreate();
    lle->System_SetStateListener(lleListenerState::Listener, &listener);
    lle->System_SetStateBool(lleBoolState::Windowed, true);
    lle->System_SetStateInt(lleIntState::WindowWidth, kWidth);
    lle->System_SetStateInt(lleIntState::WindowHeight, kHeight);
    lle->System_SetStateString(lleStringState::SettingsFile, (dir / "config.json").c_str());
  }
  void Start(int logicalWidth = kWidth, int logicalHeight = kHeight) {
    lle->System_SetStateInt(lleIntState::LogicalWidth, logicalWidth);
    lle->System_SetStateInt(lleIntState::LogicalHeight, logicalHeight);
    ASSERT_TRUE(lle->System_Initiate());
    window = lle->System_GetStateHwnd(lleWindowState::Window);
    ORN::System::GlContext::SetPresentHook([this] { Capture(); });
  }
  void TearDown() override {
    ORN::System::GlContext::SetPresentHook(nullptr);
    ORN::System::FailNextDeviceResets(0);
    if (lle) lle->Release();
    ORN::System::SetClock(nullptr);
  }
  void Capture() {
    int w = 0, h = 0;
    DrawableSize(w, h);
    shotWidth = w;
    shotHeight = h;
    pixels = ORN::System::ReadWindowPixels(*window, 0, 0, w, h);
  }
  void DrawableSize(int& w, int& h) {
    // The drawable of a window without a window manager is its client size.
    window->GetClientSize(w, h);
    if (!window->IsFullScreen()) return;
    ORN::System::Window::GetDesktopSize(w, h);
  }
  // One scene on the back buffer, cleared first; returns the draw calls it made.
  std::uint64_t Frame(const std::function<void()>& draw, std::uint32_t clear = kBlack) {
    EXPECT_TRUE(lle->Gfx_BeginScene(nullptr));
    lle->Gfx_Clear(clear, nullptr);
    const std::uint64_t before = ORN::System::GlRenderer::DrawCalls();
    draw();
    lle->Gfx_EndScene();
    return ORN::System::GlRenderer::DrawCalls() - before;
  }
  std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * shotWidth + x)); }
  void Draw(const lleQuad& q) { lle->Gfx_RenderQuad(&q); }
  // A texture of the given pixels, made by locking an empty one.
  lleTexture MakeTexture(int w, int h, const std::vector<std::uint32_t>& argb) {
    lleTexture t = lle->Texture_Create(w, h);
    EXPECT_NE(t, nullptr);
    int pitch = 0;
    std::uint32_t* p = lle->Texture_Lock(t, false, 0, 0, 0, 0, &pitch);
    EXPECT_NE(p, nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p[y * pitch + x] = argb[static_cast<std::size_t>(y * w + x)];
    lle->Texture_Unlock(t);
    return t;
  }

  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  ORN::Test::TempDir dir;
  CountingListener listener;
  LLE* lle = nullptr;
  ORN::System::Window* window = nullptr;
  std::vector<std::uint32_t> pixels;
  int shotWidth = 0;
  int shotHeight = 0;
};

}  // namespace Test
}  // namespace ORN
