#pragma once
// What the crash reporter's handlers read: prepared by the set-up calls, kept in static
// storage so that the handlers neither allocate nor lock.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <string>

#include "System/CrashHandler.h"
#include "System/SignalSafeText.h"

namespace ORN {
namespace System {
namespace CrashHandler {

// A text the set-up thread replaces while a handler may read it: it writes the copy not
// in use, then switches to it.
template <std::size_t Capacity>
class CTextSlot {
 public:
  void Set(const std::string& text) {
    const int next = 1 - current_.load();
    if (text.size() >= Capacity || !SignalSafeCopy(texts_[next], Capacity, text.c_str())) texts_[next][0] = '\0';
    current_.store(next);
  }
  const char* Get() const { return texts_[current_.load()]; }

 private:
  char texts_[2][Capacity] = {};
  std::atomic<int> current_{0};
};

constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kNameCapacity = 256;

// What went wrong, for the report.
struct SFault {
  enum Kind { None, Signal, Exception };
  Kind kind = None;
  int signal = 0;
  int code = 0;
  void* address = nullptr;
  pid_t sender = 0;
  const char* exception = "";  // the exception's type and text
};

struct SCrashState {
  CTextSlot<kNameCapacity> appName;
  CTextSlot<kNameCapacity> version;
  CTextSlot<kPathCapacity> reportPath;
  CTextSlot<kPathCapacity> logPath;
  CTextSlot<kNameCapacity> logName;
  std::atomic<PreErrorHandler> preErrorHandler{nullptr};
  std::atomic<void*> preErrorParameter{nullptr};
  // Set while the fault being handled has its archive at the report path already.
  std::atomic<bool> reportWritten{false};
  SFault fault;
};

SCrashState& State();

}  // namespace CrashHandler
}  // namespace System
}  // namespace ORN
