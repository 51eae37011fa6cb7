#pragma once
// The process's monotonic millisecond clock. Tests may put a clock of their own in its
// place, so that frame pacing can be checked without real time passing.

namespace ORN {
namespace System {

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary fixed point, never going backwards.
  virtual double Milliseconds() = 0;
  virtual void Sleep(double milliseconds) = 0;
};

// The clock in force: the monotonic system clock unless a test replaced it.
IClock& GetClock();

// Replaces the clock (the caller keeps ownership); null restores the system clock.
void SetClock(IClock* clock);

}  // namespace System
}  // namespace ORN
