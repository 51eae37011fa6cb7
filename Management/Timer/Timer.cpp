/*
 * Owns timed callbacks and runs them from Update. New ones wait in added_ until the pass over
 * active_ is done, so a callback may add others without disturbing the loop; while paused nothing
 * moves.
 */
#include "Management/Timer/Timer.h"

namespace ORN {

CTimerCallbackVoid* CTimer::AddCallback(std::function<void()> function, float delay,
                                        std::optional<float> period) {
  auto callback = std::make_unique<CTimerCallbackVoid>(std::move(function), delay, period);
  CTimerCallbackVoid* result = callback.get();
  added_.push_back(std::move(callback));
  return result;
}

void CTimer::Update(float seconds) {
  if (paused_) return;
  ++updating_;
  try {
    for (std::size_t i = 0; i < active_.size();) {
      if (active_[i]->IsDead()) {
        // The next callback slides into slot i, so i stays.
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      active_[i]->Update(seconds);
      if (active_.empty()) break;  // the callback cleared the timer
      ++i;
    }
  } catch (...) {
    --updating_;
    if (updating_ == 0) cleared_.clear();
    throw;
  }
  --updating_;
  if (!added_.empty()) {
    for (auto& callback : added_) active_.push_back(std::move(callback));
    added_.clear();
  }
  if (updating_ == 0) cleared_.clear();
}

void CTimer::Clear() {
  // The running function lives in one of these callbacks; deleting it here would destroy it in
  // mid-call, so Update frees cleared_ once the outermost pass ends.
  if (updating_ > 0) {
    for (auto& callback : active_) cleared_.push_back(std::move(callback));
    for (auto& callback : added_) cleared_.push_back(std::move(callback));
  }
  active_.clear();
  added_.clear();
}

}  // namespace ORN
