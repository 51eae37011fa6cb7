#pragma once
// A list of timed callbacks advanced by the frame time. Callbacks added at any time join
// the list at the end of the next Update; dead one-shots are deleted in the Update after
// they ran.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Management/Timer/TimerCallback.h"

struct lua_State;

namespace ORN {

class CTimer {
 public:
  CTimer() = default;
  ~CTimer() = default;
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  // The timer owns the callback; the pointer lets the caller keep track of it.
  CTimerCallbackVoid* AddCallback(std::function<void()> function, float delay,
                                  std::optional<float> period = std::nullopt);
  void Update(float seconds);
  // Deletes every callback. A callback may clear its own timer: what is running then is
  // kept alive until its run is over.
  void Clear();

  bool IsPaused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  std::size_t Count() const { return active_.size() + added_.size(); }

  static void RegisterScriptApi(lua_State* L);

 private:
  using Callback = std::unique_ptr<ITimerCallback>;
  std::vector<Callback> active_;
  std::vector<Callback> added_;
  std::vector<Callback> cleared_;  // cleared during a tick, deleted when it ends
  int updating_ = 0;
  bool paused_ = false;
};

}  // namespace ORN
