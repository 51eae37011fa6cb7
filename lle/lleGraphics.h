#pragma once
// The graphics device of the low-level engine: its creation with the window, and its
// release.

#include <memory>

#include "lle/lleScreenMapping.h"
#include "lle/lleStates.h"

namespace ORN {
namespace System {
class GlContext;
class Window;
}  // namespace System
}  // namespace ORN

class lleGraphics {
 public:
  lleGraphics(lleStates& states, lleScreenMapping& mapping);
  ~lleGraphics();
  lleGraphics(const lleGraphics&) = delete;
  lleGraphics& operator=(const lleGraphics&) = delete;

  // Creates the device for the window and clears it to black.
  bool Setup(ORN::System::Window& window);
  // Releases every graphics object and the device.
  void ReleaseAll();
  bool HasDevice() const { return context_ != nullptr; }
  bool SceneOpen() const { return false; }
  void SetTextureAddress(int mode) { states_.textureAddress = mode; }

  // Whether both the windowed and the full-screen modes have a back-buffer format.
  bool CanSwitchMode() const { return true; }
  // Rebuilds the device for the mode now in the states; false when that failed or the
  // listener refused the restored device.
  bool SwitchMode();
  // A new client size while embedded in a host window.
  void ResizeEmbedded(int width, int height);

 private:
  lleStates& states_;
  lleScreenMapping& mapping_;
  std::unique_ptr<ORN::System::GlContext> context_;
};
