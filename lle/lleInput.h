#pragma once
// The frame's picture of the keyboard and mouse: which keys went down or up, the events
// in arrival order, the last key and character, the wheel, and where the mouse is.
// Everything but the mouse position, the mouse-over and the capture flags is cleared
// when a frame ends.

#include <deque>

#include "lle/lleTypes.h"

class lleInput {
 public:
  // Appends an event and updates the frame's state from it.
  void Push(const lleInputEvent& event);
  // Takes the oldest event; false (output untouched) when none is left.
  bool Pop(lleInputEvent* event);
  void ClearFrame();

  bool KeyDown(int key) const { return InRange(key) && (keys_[key] & kWentDown) != 0; }
  bool KeyUp(int key) const { return InRange(key) && (keys_[key] & kWentUp) != 0; }
  int LastKey() const { return lastKey_; }
  int LastChar() const { return lastChar_; }
  int Wheel() const { return wheel_; }

  float MouseX() const { return mouseX_; }
  float MouseY() const { return mouseY_; }
  void SetMousePosition(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
  }
  bool MouseOver() const { return mouseOver_; }
  void SetMouseOver(bool over) { mouseOver_ = over; }
  bool Captured() const { return capture_; }
  void SetCaptured(bool captured) { capture_ = captured; }

 private:
  static constexpr unsigned char kWentDown = 1;
  static constexpr unsigned char kWentUp = 2;
  static bool InRange(int key) { return key >= 0 && key < 256; }

  unsigned char keys_[256] = {};
  std::deque<lleInputEvent> events_;
  int lastKey_ = 0;
  int lastChar_ = 0;
  int wheel_ = 0;
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
  bool mouseOver_ = false;
  bool capture_ = false;
};
