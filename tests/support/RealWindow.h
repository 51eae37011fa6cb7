#pragma once
// A real low-level engine with its window on the test display, for tests where the
// picture is the point: scenes are drawn through it and the window's pixels are read back
// just before the buffers are swapped.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "System/GlContext.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class RealWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  class CListener : public IlleListener {
   public:
    bool OnFrame() override { return true; }
    bool OnRender() override { return true; }
  };

  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "drawing tests need an X display (scripts/test starts one)";
    lle = lleCreate();
    lle->System_SetStateListener(lleListenerState::Listener, &listener_);
    lle->System_SetStateBool(lleBoolState::Windowed, true);
    lle->System_SetStateInt(lleIntState::WindowWidth, kWidth);
    lle->System_SetStateInt(lleIntState::WindowHeight, kHeight);
    lle->System_SetStateInt(lleIntState::LogicalWidth, kWidth);
    lle->System_SetStateInt(lleIntState::LogicalHeight, kHeight);
    lle->System_SetStateString(lleStringState::SettingsFile, (windowDir_ / "config.json").c_str());
    ASSERT_TRUE(lle->System_Initiate());
    window_ = lle->System_GetStateHwnd(lleWindowState::Window);
    System::GlContext::SetPresentHook([this] {
      int w = 0, h = 0;
      window_->GetClientSize(w, h);
      shotWidth_ = w;
      pixels_ = System::ReadWindowPixels(*window_, 0, 0, w, h);
    });
  }
  void TearDown() override {
    System::GlContext::SetPresentHook(nullptr);
    if (lle) lle->Release();
    lle = nullptr;
  }

  // One scene on the back buffer, cleared first, read back when presented.
  void Frame(const std::function<void()>& draw, std::uint32_t clear = 0xFF000000) {
    ASSERT_TRUE(lle->Gfx_BeginScene(nullptr));
    lle->Gfx_Clear(clear, nullptr);
    draw();
    lle->Gfx_EndScene();
  }
  // The pixel of the last frame, 0xRRGGBB with the window's alpha.
  std::uint32_t At(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y * shotWidth_ + x)); }
  static int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

  // A texture of the given ARGB pixels, made by locking an empty one.
  lleTexture MakeTexture(int w, int h, const std::vector<std::uint32_t>& argb) {
    lleTexture t = lle->Texture_Create(w, h);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    int pitch = 0;
    std::uint32_t* p = lle->Texture_Lock(t, false, 0, 0, 0, 0, &pitch);
    EXPECT_NE(p, nullptr);
    for (int y = 0; p && y < h; ++y)
      for (int x = 0; x < w; ++x) p[y * pitch + x] = argb[static_cast<std::size_t>(y * w + x)];
    lle->Texture_Unlock(t);
    return t;
  }
  // The texture's pixels, row by row (pitch taken out).
  std::vector<std::uint32_t> Pixels(lleTexture t) {
    const int w = lle->Texture_GetWidth(t, false);
    const int h = lle->Texture_GetHeight(t, false);
    int pitch = 0;
    const std::uint32_t* p = lle->Texture_Lock(t, true, 0, 0, 0, 0, &pitch);
    std::vector<std::uint32_t> out;
    if (!p) return out;
    for (int y = 0; y < h; ++y) out.insert(out.end(), p + y * pitch, p + y * pitch + w);
    lle->Texture_Unlock(t);
    return out;
  }

  LLE* lle = nullptr;

 private:
  TempDir windowDir_;
  CListener listener_;
  System::Window* window_ = nullptr;
  std::vector<std::uint32_t> pixels_;
  int shotWidth_ = 0;
};

// A quad showing the whole texture at (0, 0) with the given size, white, alpha-blended.
inline lleQuad TexturedQuad(lleTexture texture, float width, float height) {
  lleQuad quad{};
  const float xs[4] = {0, width, width, 0}, ys[4] = {0, 0, height, height};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    quad.v[i].x = xs[i];
    quad.v[i].y = ys[i];
    quad.v[i].z = 0.5f;
    quad.v[i].col = 0xFFFFFFFFu;
    quad.v[i].tx = us[i];
    quad.v[i].ty = vs[i];
  }
  quad.tex = texture;
  quad.blend = lleBlend::AlphaBlend;
  return quad;
}

}  // namespace Test
}  // namespace ORN
