// Keyboard and mouse: the input events of the window and the coordinate conversions.

#include "lle/LLE_Impl.h"

void LLE_Impl::Input_ScreenToGame(int& x, int& y) {
  if (states_.windowed) {
    mapping_.WindowToGame(x, y);
  } else {
    mapping_.FullScreenToGame(x, y);
  }
}

void LLE_Impl::Input_GameToScreen(int& x, int& y) {
  if (states_.windowed) {
    mapping_.GameToWindow(x, y);
  } else {
    mapping_.GameToFullScreen(x, y);
  }
}

void LLE_Impl::Input_ScreenToGameCorrected(int& x, int& y) {
  if (states_.windowed || !states_.aspectCorrection) {
    Input_ScreenToGame(x, y);
  } else {
    mapping_.LetterboxedToGame(x, y);
  }
}

void LLE_Impl::Input_GameToScreenCorrected(int& x, int& y) {
  if (states_.windowed || !states_.aspectCorrection) {
    Input_GameToScreen(x, y);
  } else {
    mapping_.GameToLetterboxed(x, y);
  }
}

void LLE_Impl::Input_GetMousePos(float* x, float* y) {
  int gx = static_cast<int>(input_.MouseX());
  int gy = static_cast<int>(input_.MouseY());
  Input_ScreenToGameCorrected(gx, gy);
  if (x) *x = static_cast<float>(gx);
  if (y) *y = static_cast<float>(gy);
}

void LLE_Impl::Input_SetMousePos(float x, float y) {
  if (!window_) return;
  int cx = static_cast<int>(x);
  int cy = static_cast<int>(y);
  BackBufferToClient(cx, cy);
  window_->WarpMouse(cx, cy);
}

void LLE_Impl::HoldPointerOverPicture() {
  // Over a band the game takes the pointer at the picture's edge: a pointer that went on
  // into the band would leave the cursor the player sees standing there, and coming back
  // it would cross the band before the cursor moved again.
  if (!window_ || parent_) return;
  if (states_.windowed || !states_.aspectCorrection || !mapping_.AspectDiffers()) {
    window_->ClearMouseBounds();
    return;
  }
  // The full-screen window's client area is the display, and its pixels the back buffer's.
  int x = 0;
  int y = 0;
  int width = mapping_.FullScreenWidth();
  int height = mapping_.FullScreenHeight();
  mapping_.LetterboxViewport(x, y, width, height);
  window_->SetMouseBounds(x, y, width, height);
}

bool LLE_Impl::BackBufferAndClientSizes(int& backWidth, int& backHeight, int& clientWidth, int& clientHeight) const {
  if (!window_) return false;
  backWidth = states_.windowed ? mapping_.WindowWidth() : mapping_.FullScreenWidth();
  backHeight = states_.windowed ? mapping_.WindowHeight() : mapping_.FullScreenHeight();
  clientWidth = 0;
  clientHeight = 0;
  window_->GetClientSize(clientWidth, clientHeight);
  if (backWidth <= 0 || backHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return false;
  return backWidth != clientWidth || backHeight != clientHeight;
}

namespace {

int Rescaled(int value, int to, int from) {
  return static_cast<int>(static_cast<long long>(value) * to / from);
}

}  // namespace

void LLE_Impl::ClientToBackBuffer(int& x, int& y) const {
  int bw = 0, bh = 0, cw = 0, ch = 0;
  if (!BackBufferAndClientSizes(bw, bh, cw, ch)) return;
  x = Rescaled(x, bw, cw);
  y = Rescaled(y, bh, ch);
}

void LLE_Impl::BackBufferToClient(int& x, int& y) const {
  int bw = 0, bh = 0, cw = 0, ch = 0;
  if (!BackBufferAndClientSizes(bw, bh, cw, ch)) return;
  x = Rescaled(x, cw, bw);
  y = Rescaled(y, ch, bh);
}

bool LLE_Impl::Input_GetKeyState(int key) { return window_ && window_->IsKeyHeld(key); }

void LLE_Impl::AddInputEvent(int type, int key, int flags, int chr, int wheel, float x, float y) {
  lleInputEvent event;
  event.type = type;
  event.key = key;
  event.flags = flags;
  event.chr = chr;
  event.wheel = wheel;
  event.x = x;
  event.y = y;
  if (window_) event.flags |= window_->LockState();

  if (type == lleInputEventType::MouseButtonDown) {
    if (window_) window_->SetMouseCapture(true);
    input_.SetCaptured(true);
  } else if (type == lleInputEventType::MouseButtonUp) {
    if (window_) window_->SetMouseCapture(false);
    // The release is reported where the mouse was last seen, even outside the window. The
    // pointer itself stays where the player has it: it may have moved on since that last
    // move was seen, and putting it back there would take the player's move away.
    event.x = static_cast<float>(static_cast<int>(input_.MouseX()));
    event.y = static_cast<float>(static_cast<int>(input_.MouseY()));
    input_.SetCaptured(false);
  }
  if (x == -1.0f && type != lleInputEventType::MouseButtonUp) {
    event.x = input_.MouseX();
    event.y = input_.MouseY();
  }
  input_.Push(event);
}
