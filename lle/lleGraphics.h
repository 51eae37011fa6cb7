#pragma once
// The graphics device of the low-level engine: its creation with the window, the display
// formats of the windowed and full-screen modes, the reset that a mode switch goes
// through, and the scene: begin, end, clear, clipping and transform. Primitives go to
// the batcher, textures to the texture store, render targets to their list.

#include <memory>
#include <string>

#include "System/DisplayModes.h"
#include "lle/lleBatcher.h"
#include "lle/lleRenderTargets.h"
#include "lle/lleScreenMapping.h"
#include "lle/lleStates.h"
#include "lle/lleTextureStore.h"
#include "lle/lleView.h"

namespace ORN {
namespace System {
class GlContext;
class GlRenderer;
class Window;
}  // namespace System
}  // namespace ORN

class lleGraphics {
 public:
  // The title is the caption of the one message box the device may show.
  lleGraphics(lleStates& states, lleScreenMapping& mapping, const std::string& title);
  ~lleGraphics();
  lleGraphics(const lleGraphics&) = delete;
  lleGraphics& operator=(const lleGraphics&) = delete;

  // Creates the device for the window and clears it to black.
  bool Setup(ORN::System::Window& window);
  // Releases every graphics object and the device.
  void ReleaseAll();
  bool HasDevice() const { return renderer_ != nullptr; }
  bool SceneOpen() const { return batcher_.IsOpen(); }
  void SetTextureAddress(int mode);
  void SetTextureFilter(bool linear);

  // Whether both the windowed and the full-screen modes have a back-buffer format.
  bool CanSwitchMode() const;
  // Rebuilds the device for the mode now in the states; false when that failed or the
  // listener refused the restored device.
  bool SwitchMode();
  // A new client size while embedded in a host window.
  void ResizeEmbedded(int width, int height);

  bool BeginScene(lleTarget target);
  void EndScene();
  void Clear(std::uint32_t colour, const lleQuad* quad);
  void SetClipping(int x, int y, int width, int height, bool noLetterbox);
  void SetClippingToScreen();
  void SetTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale);
  lleBatcher& Batcher() { return batcher_; }

  lleTexture CreateTexture(int width, int height);
  lleTexture LoadTexture(const unsigned char* bytes, std::size_t size, bool mipmap, std::string* error = nullptr);
  void FreeTexture(lleTexture texture);
  int TextureWidth(lleTexture texture, bool imageSize) const { return textures_.Width(texture, imageSize); }
  int TextureHeight(lleTexture texture, bool imageSize) const { return textures_.Height(texture, imageSize); }
  std::uint32_t* LockTexture(lleTexture texture, bool readOnly, int left, int top, int width, int height,
                             int* pitch);
  void UnlockTexture(lleTexture texture);

  lleTarget CreateTarget(int width, int height);
  void FreeTarget(lleTarget target);
  lleTexture TargetTexture(lleTarget target) const { return targets_.TextureOf(target); }

 private:
  bool Fail();
  ORN::System::PixelFormat ActiveFormat() const;
  // The back buffer's size: the window's client size while windowed, else the full-screen size.
  void BackBufferSize(int& width, int& height) const;
  void ApplyBackBuffer();
  // Whether the logical picture lies between bands on the surface drawn to: full screen
  // with the aspect-ratio correction, on a screen of another shape.
  bool Letterboxed() const;
  // The projection for a whole surface of width by height, with the letterbox in full screen.
  void SetSurfaceProjection(int width, int height);
  void ApplyMatrix();
  bool Reset();
  bool TryReset();
  // Sampler, batch, back buffer, surface and projection as a fresh device has them.
  void RestoreDrawingState();
  bool RecoverLostDevice();

  lleStates& states_;
  lleScreenMapping& mapping_;
  const std::string& title_;
  ORN::System::Window* window_ = nullptr;
  std::unique_ptr<ORN::System::GlContext> context_;
  std::unique_ptr<ORN::System::GlRenderer> renderer_;

  ORN::System::PixelFormat windowedFormat_ = ORN::System::PixelFormat::Unknown;
  ORN::System::PixelFormat fullScreenFormat_ = ORN::System::PixelFormat::Unknown;
  // A reset failed; every scene tries again before it begins.
  bool lost_ = false;
  bool resetBoxShown_ = false;

  lleBatcher batcher_;
  lleTextureStore textures_;
  lleRenderTargets targets_;
  lleTarget currentTarget_ = nullptr;
  bool surfaceSet_ = false;
  lleAffine view_;
  lleAffine projection_;
};
