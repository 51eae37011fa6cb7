// The window, the message loop and the paced frame loop of the low-level engine.

#include "System/Clock.h"
#include "System/KeyMap.h"
#include "System/MouseSpeed.h"
#include "System/ProgramImages.h"
#include "lle/LLE_Impl.h"
#include "lle/lleRandom.h"

using ORN::System::WindowMessage;
namespace VirtualKey = ORN::System::VirtualKey;

namespace {

// A busy wait ends at the first tick at least this far after the last frame.
constexpr double kMinimumFrameGap = 1.0;
// A paced loop sleeps only when more than this remains before the next frame.
constexpr double kSleepMargin = 3.0;
// After the task switcher, full screen comes back this long after re-activation.
constexpr float kReturnDelay = 0.5f;
// While the window is on its way to its place, it is looked at this often (milliseconds).
constexpr double kPlaceLookGap = 10.0;

}  // namespace

bool LLE_Impl::System_Initiate() {
  if (window_) return false;

  const int clientWidth = mapping_.WindowWidth();
  const int clientHeight = mapping_.WindowHeight();
  // The frame is the window manager's, and unknown before the window exists.
  const int outerWidth = clientWidth;
  const int outerHeight = clientHeight;
  int screenWidth = outerWidth;
  int screenHeight = outerHeight;
  ORN::System::Window::GetDesktopSize(screenWidth, screenHeight);
  const int defaultX = (screenWidth - outerWidth) / 2;
  const int defaultY = (screenHeight - outerHeight) / 2;

  int x = Settings_GetInt("Layout", "x", defaultX);
  int y = Settings_GetInt("Layout", "y", defaultY);
  if (x < -outerWidth / 2 || x > screenWidth - outerWidth / 2) x = defaultX;
  if (y < -outerHeight / 2 || y > screenHeight - outerHeight / 2) y = defaultY;

  place_.Keep(x, y);
  windowedOuterWidth_ = outerWidth;
  windowedOuterHeight_ = outerHeight;
  if (parent_) {
    // Embedded in a host: the platform has no child windows, so the window opens at the
    // host's origin and the host drives the loop one frame at a time.
    place_.Keep(0, 0);
    states_.windowed = true;
  }

  ORN::System::WindowDesc desc;
  desc.title = title_;
  desc.parent = parent_;
  if (states_.windowed) {
    desc.x = place_.X();
    desc.y = place_.Y();
    desc.width = clientWidth;
    desc.height = clientHeight;
    desc.topMost = states_.topMost;
  } else {
    desc.x = 0;
    desc.y = 0;
    desc.width = mapping_.FullScreenWidth();
    desc.height = mapping_.FullScreenHeight();
    desc.fullScreen = true;
  }
  window_ = ORN::System::Window::Create(desc);
  if (!window_) return false;
  ApplyIcon();

  window_->Show();
  lleRandom::Seed(0);
  int mouseX = 0;
  int mouseY = 0;
  window_->GetMousePosition(mouseX, mouseY);
  ClientToBackBuffer(mouseX, mouseY);
  input_.SetMousePosition(static_cast<float>(mouseX), static_cast<float>(mouseY));
  input_.ClearFrame();

  if (!graphics_.Setup(*window_)) {
    System_Shutdown();
    return false;
  }
  if (states_.scaleMouseSpeed) ApplyMouseSpeedRule();
  ApplyWindowMode();

  frameTimer_.Reset(ORN::System::GetClock().Milliseconds());
  return true;
}

void LLE_Impl::System_Shutdown() {
  if (window_ && states_.windowed && !parent_) {
    KeepWindowPlace();
    Settings_SetInt("Layout", "x", place_.X());
    Settings_SetInt("Layout", "y", place_.Y());
  }
  input_.ClearFrame();
  graphics_.ReleaseAll();
  window_.reset();
  ORN::System::SetMouseSpeed(savedMouseSpeed_);
}

bool LLE_Impl::System_Start() {
  if (!window_ || !states_.listener) return false;
  auto& clock = ORN::System::GetClock();
  active_ = true;
  quit_ = false;

  for (;;) {
    if (!parent_) {
      WindowMessage message;
      if (window_->PollMessage(message)) {
        if (message.kind == WindowMessage::Kind::Quit) break;
        HandleMessage(message);
        if (quit_ || !window_) break;
        continue;
      }
    }

    UpdateMouseOver();
    LookAtWindowPlace();
    if (active_ || states_.runWhileInactive) {
      double now = clock.Milliseconds();
      double elapsed = now - frameTimer_.LastTick();
      while (elapsed < kMinimumFrameGap) {
        now = clock.Milliseconds();
        elapsed = now - frameTimer_.LastTick();
      }
      if (frameTimer_.IsDue(elapsed)) {
        frameTimer_.BeginFrame(now);
        if (states_.listener->OnFrame()) break;
        states_.listener->OnRender();
        if (parent_) break;
        input_.ClearFrame();
      } else if (frameTimer_.Paced() && frameTimer_.FrameTime() > elapsed + kSleepMargin) {
        clock.Sleep(1.0);
      }
      if (returnTime_ > 0.0f && Timer_GetTime() >= returnTime_) {
        ToggleDisplayMode();
        returnTime_ = -1.0f;
      }
    } else {
      if (states_.listener->OnInactiveFrame()) break;
      clock.Sleep(1.0);
    }
  }

  input_.ClearFrame();
  active_ = false;
  return true;
}

void LLE_Impl::HandleMessage(const WindowMessage& message) {
  using Kind = WindowMessage::Kind;
  WindowMessage m = message;
  if (m.kind == Kind::MouseMove || m.kind == Kind::ButtonDown || m.kind == Kind::ButtonUp || m.kind == Kind::Wheel) {
    ClientToBackBuffer(m.x, m.y);
  }
  switch (m.kind) {
    case Kind::Close:
      if (states_.listener && !states_.listener->OnExitRequest()) return;
      HandleClose();
      return;
    case Kind::Activate:
      HandleActivation(m.active && !m.minimized);
      return;
    case Kind::Moved:
      if (states_.windowed && !parent_) SeeWindowPlace(m.x, m.y, true);
      RereadPointer();
      return;
    case Kind::Resized:
      if (graphics_.HasDevice() && parent_) graphics_.ResizeEmbedded(m.x, m.y);
      RereadPointer();
      return;
    case Kind::Paint:
      if (graphics_.HasDevice() && states_.windowed && states_.listener) states_.listener->OnRender();
      return;
    case Kind::DisplayChange:
      if (states_.listener) states_.listener->OnDisplayChange();
      return;
    case Kind::KeyDown:
      HandleKeyDown(m);
      return;
    case Kind::KeyUp:
      AddInputEvent(lleInputEventType::KeyUp, m.key, m.modifiers, m.chr, 0, -1.0f, -1.0f);
      return;
    case Kind::MouseMove:
      AddInputEvent(lleInputEventType::MouseMove, 0, m.modifiers, 0, 0, static_cast<float>(m.x),
                    static_cast<float>(m.y));
      return;
    case Kind::ButtonDown:
      AddInputEvent(lleInputEventType::MouseButtonDown, m.key,
                    m.modifiers | (m.doubleClick ? lleInputFlag::Repeat : 0), 0, 0, static_cast<float>(m.x),
                    static_cast<float>(m.y));
      return;
    case Kind::ButtonUp:
      AddInputEvent(lleInputEventType::MouseButtonUp, m.key, m.modifiers, 0, 0, static_cast<float>(m.x),
                    static_cast<float>(m.y));
      return;
    case Kind::Wheel:
      AddInputEvent(lleInputEventType::MouseWheel, 0, m.modifiers, 0, m.wheel, static_cast<float>(m.x),
                    static_cast<float>(m.y));
      return;
    case Kind::Quit:
    case Kind::None:
      return;
  }
}

void LLE_Impl::HandleClose() {
  // Closing destroys the window, which ends the loop.
  active_ = false;
  input_.ClearFrame();
  graphics_.ReleaseAll();
  window_.reset();
  quit_ = true;
}

void LLE_Impl::HandleActivation(bool active) {
  if (graphics_.HasDevice() && active != active_) {
    active_ = active;
    UpdateCursorVisibility();
    if (states_.listener) {
      if (active) {
        states_.listener->OnFocusGain();
      } else {
        states_.listener->OnFocusLost();
      }
    }
  }

  // The return to full screen after the task switcher.
  if (active && pendingReturn_ && states_.windowed) {
    returnTime_ = Timer_GetTime() + kReturnDelay;
    return;
  }
  if (!active && pendingReturn_ && states_.windowed && returnTime_ > 0.0f && window_) window_->Minimize();
  returnTime_ = -1.0f;
}

void LLE_Impl::HandleKeyDown(const WindowMessage& m) {
  if (m.key == VirtualKey::LeftWin || m.key == VirtualKey::RightWin) return;

  const bool windowsKeyHeld =
      window_->IsKeyHeld(VirtualKey::LeftWin) || window_->IsKeyHeld(VirtualKey::RightWin);
  if (m.key == VirtualKey::Tab && windowsKeyHeld && !states_.windowed) {
    // The task switcher: show it over the windowed game, and come back when re-activated.
    if (ToggleDisplayMode()) {
      const bool stillHeld =
          window_->IsKeyHeld(VirtualKey::LeftWin) || window_->IsKeyHeld(VirtualKey::RightWin);
      if (!stillHeld) {
        ToggleDisplayMode();
      } else {
        pendingReturn_ = true;
      }
    }
    return;
  }

  if (m.modifiers & ORN::System::Modifier::Alt) {
    if (m.key == VirtualKey::F4) {
      if (states_.listener && !states_.listener->OnExitRequest()) return;
      HandleClose();
      return;
    }
    if (m.key == VirtualKey::Return) {
      ToggleDisplayMode();
      return;
    }
  }
  AddInputEvent(lleInputEventType::KeyDown, m.key, m.modifiers | (m.repeat ? lleInputFlag::Repeat : 0), m.chr, 0,
                -1.0f, -1.0f);
}

bool LLE_Impl::ToggleDisplayMode() {
  pendingReturn_ = false;
  returnTime_ = -1.0f;
  if (states_.listener && !states_.listener->OnModeToggleRequest()) return false;
  System_SetStateBool(lleBoolState::Windowed, !states_.windowed);
  if (states_.listener) states_.listener->OnFullScreenChanged();
  return true;
}

void LLE_Impl::SetWindowed(bool windowed) {
  if (graphics_.SceneOpen() || parent_) return;
  if (!graphics_.HasDevice() || !window_) {
    states_.windowed = windowed;
    return;
  }
  if (windowed == states_.windowed) return;
  if (!graphics_.CanSwitchMode()) return;
  if (states_.windowed) {
    KeepWindowPlace();
    place_.StopSettling();
  }
  states_.windowed = windowed;
  if (states_.scaleMouseSpeed) ApplyMouseSpeedRule();
  if (graphics_.SwitchMode()) ApplyWindowMode();
}

void LLE_Impl::ApplyWindowMode() {
  if (!window_ || parent_) return;
  if (states_.windowed) {
    window_->SetFullScreen(false, 0, 0);
    window_->SetClientSize(mapping_.WindowWidth(), mapping_.WindowHeight());
    PutWindowAtItsPlace();
    window_->SetTopMost(states_.topMost);
  } else {
    window_->SetTopMost(true);
    window_->SetFullScreen(true, mapping_.FullScreenWidth(), mapping_.FullScreenHeight());
  }
  HoldPointerOverPicture();
  RereadPointer();
}

void LLE_Impl::PutWindowAtItsPlace() {
  window_->SetOuterPosition(place_.X(), place_.Y());
  place_.Asked(ORN::System::GetClock().Milliseconds());
  // A bare X server has moved the window already; a window manager tells when it has.
  int x = 0, y = 0;
  window_->GetOuterPosition(x, y);
  SeeWindowPlace(x, y, false);
}

void LLE_Impl::LookAtWindowPlace() {
  // The platform tells of no move to where the window was last seen before.
  if (!place_.Settling() || !window_ || !states_.windowed || parent_) return;
  const double now = ORN::System::GetClock().Milliseconds();
  if (now - placeLookedAt_ < kPlaceLookGap) return;
  placeLookedAt_ = now;
  int x = 0, y = 0;
  window_->GetOuterPosition(x, y);
  SeeWindowPlace(x, y, false);
}

void LLE_Impl::SeeWindowPlace(int x, int y, bool moved) {
  const double now = ORN::System::GetClock().Milliseconds();
  if (place_.Seen(x, y, moved, now)) {
    window_->SetOuterPosition(place_.X(), place_.Y());
    place_.Asked(now);
  }
}

void LLE_Impl::KeepWindowPlace() {
  // The platform tells of no move to where the window was last seen before (to the
  // screen's corner, on a bare server): the place is read where the window is.
  int x = 0, y = 0;
  window_->GetOuterPosition(x, y);
  place_.Read(x, y);
}

void LLE_Impl::RereadPointer() {
  // Windows reports a mouse move when the window moves or changes size under a still
  // pointer; the platform here reports none, and the pointer's place in the window would
  // stay where it was before. It is read where it really is and taken as a move.
  if (!window_ || parent_) return;
  int x = 0;
  int y = 0;
  window_->RereadMousePosition(x, y);
  ClientToBackBuffer(x, y);
  if (static_cast<float>(x) == input_.MouseX() && static_cast<float>(y) == input_.MouseY()) return;
  AddInputEvent(lleInputEventType::MouseMove, 0, window_->HeldModifiers(), 0, 0, static_cast<float>(x),
                static_cast<float>(y));
}

void LLE_Impl::ApplyMouseSpeedRule() {
  if (states_.windowed) {
    ORN::System::SetMouseSpeed(savedMouseSpeed_);
    return;
  }
  savedMouseSpeed_ = ORN::System::GetMouseSpeed();
  ORN::System::SetMouseSpeed(mapping_.ScaledMouseSpeed(savedMouseSpeed_));
}

void LLE_Impl::System_SetCursor(lleCursor cursor) {
  cursor_ = cursor;
  UpdateCursorVisibility();
}

void LLE_Impl::UpdateCursorVisibility() {
  if (!window_) return;
  window_->ShowCursor(cursor_, !(active_ && states_.hideCursor));
}

void LLE_Impl::UpdateMouseOver() {
  input_.SetMouseOver(input_.Captured() || (window_ && window_->IsMouseOver()));
}

void LLE_Impl::ApplyIcon() {
  if (!window_ || !icon_) return;
  if (const auto* image = ORN::System::FindProgramImage(icon_)) {
    window_->SetIconPixels(image->argb.data(), image->width, image->height);
  }
}
