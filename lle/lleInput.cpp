/*
 * Push folds an event into the frame's key bits, last key, wheel sum and mouse position and also
 * queues it whole, so Pop drains the queue without touching that state, until ClearFrame resets
 * it.
 */
#include "lle/lleInput.h"

void lleInput::Push(const lleInputEvent& event) {
  switch (event.type) {
    case lleInputEventType::KeyDown:
    case lleInputEventType::MouseButtonDown:
      // An auto-repeated key sets no went-down bit, yet it is still queued and becomes the last
      // key below.
      if (!(event.flags & lleInputFlag::Repeat) || event.type == lleInputEventType::MouseButtonDown) {
        if (InRange(event.key)) keys_[event.key] |= kWentDown;
      }
      break;
    case lleInputEventType::KeyUp:
    case lleInputEventType::MouseButtonUp:
      if (InRange(event.key)) keys_[event.key] |= kWentUp;
      break;
    default:
      break;
  }
  events_.push_back(event);
  switch (event.type) {
    case lleInputEventType::KeyDown:
    case lleInputEventType::MouseButtonDown:
      lastKey_ = event.key;
      lastChar_ = event.chr;
      break;
    case lleInputEventType::MouseMove:
      mouseX_ = event.x;
      mouseY_ = event.y;
      break;
    case lleInputEventType::MouseWheel:
      wheel_ += event.wheel;
      break;
    default:
      break;
  }
}

bool lleInput::Pop(lleInputEvent* event) {
  if (events_.empty() || !event) return false;
  *event = events_.front();
  events_.pop_front();
  return true;
}

void lleInput::ClearFrame() {
  for (auto& key : keys_) key = 0;
  events_.clear();
  lastKey_ = 0;
  lastChar_ = 0;
  wheel_ = 0;
}
