#include "System/Utilities/ProcessPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Log/Log.h"
#include "System/SystemFiles.h"
#include "System/SystemTraits.h"

namespace ORN {
namespace System {
namespace {

constexpr int kIoprioWhoProcess = 1;  // IOPRIO_WHO_PROCESS: one thread
constexpr int kIoprioClassShift = 13;
constexpr int kIoprioClassIdle = 3;
constexpr int kLowestPriority = 19;
constexpr int kCapSysNice = 23;

struct BackgroundMode {
  bool active = false;
  bool niceLowered = false;
  int savedNice = 0;
  int savedIoPriority = 0;
};

BackgroundMode& Background() {
  static BackgroundMode mode;
  return mode;
}

// Every thread of the process; the calling one alone when the list cannot be read.
std::vector<pid_t> Threads() {
  std::vector<pid_t> threads;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    const long id = std::atol(it->path().filename().c_str());
    if (id > 0) threads.push_back(static_cast<pid_t>(id));
  }
  if (threads.empty()) threads.push_back(static_cast<pid_t>(syscall(SYS_gettid)));
  return threads;
}

// Applies the change to every thread; false with the reason when any refuses it.
template <typename Change>
bool ForEveryThread(Change change, std::string& reason) {
  bool ok = true;
  for (const pid_t thread : Threads()) {
    if (change(thread) == 0 || errno == ESRCH) continue;  // a thread that has just ended
    if (ok) reason = std::strerror(errno);
    ok = false;
  }
  return ok;
}

// A thread that runs below the process's priority keeps its own lower one, as it would
// under a Windows priority class: libraries set their background work apart so (the
// graphics driver's shader-cache writer runs at the lowest priority), and without the
// right to raise priorities the change would otherwise fail on such a thread.
bool SetNice(int nice, std::string& reason) {
  errno = 0;
  const int processNice = getpriority(PRIO_PROCESS, 0);  // the calling thread's
  const bool processNiceKnown = errno == 0;
  return ForEveryThread(
      [nice, processNice, processNiceKnown](pid_t thread) {
        errno = 0;
        const int threadNice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
        if (processNiceKnown && errno == 0 && threadNice > processNice) return 0;
        return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice);
      },
      reason);
}

bool SetIoPriority(int value, std::string& reason) {
  return ForEveryThread(
      [value](pid_t thread) { return static_cast<int>(syscall(SYS_ioprio_set, kIoprioWhoProcess, thread, value)); },
      reason);
}

bool HasCapSysNice() {
  std::string status;
  if (!ReadSystemFile("/proc/self/status", status)) return false;
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 7, "CapEff:") != 0) continue;
    const unsigned long long caps = std::strtoull(line.c_str() + 7, nullptr, 16);
    return (caps >> kCapSysNice) & 1u;
  }
  return false;
}

// Whether the process may later set this nice value again, having lowered its priority.
bool MayReturnTo(int nice) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NICE, &limit) == 0 &&
      (limit.rlim_cur == RLIM_INFINITY || static_cast<long long>(limit.rlim_cur) >= 20 - nice)) {
    return true;
  }
  return HasCapSysNice();
}

bool BeginBackgroundMode() {
  BackgroundMode& mode = Background();
  if (mode.active) {
    CLog::Instance().Warning("The process is in background mode already.");
    return false;
  }
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  mode.savedNice = errno == 0 ? nice : 0;
  const long ioPriority = syscall(SYS_ioprio_get, kIoprioWhoProcess, 0);
  mode.savedIoPriority = ioPriority < 0 ? 0 : static_cast<int>(ioPriority);

  std::string reason;
  if (!SetIoPriority(kIoprioClassIdle << kIoprioClassShift, reason)) {
    SetIoPriority(mode.savedIoPriority, reason);
    CLog::Instance().Warning("Cannot start background mode: " + reason);
    return false;
  }
  mode.active = true;
  mode.niceLowered = false;
  if (!MayReturnTo(mode.savedNice)) {
    CLog::Instance().Info(
        "Background mode lowers the disk priority only: the process could not raise its processor priority again.");
  } else if (SetNice(kLowestPriority, reason)) {
    mode.niceLowered = true;
  } else {
    SetNice(mode.savedNice, reason);
    CLog::Instance().Info("Background mode lowers the disk priority only: " + reason);
  }
  return true;
}

bool EndBackgroundMode() {
  BackgroundMode& mode = Background();
  if (!mode.active) {
    CLog::Instance().Warning("The process is not in background mode.");
    return false;
  }
  std::string reason;
  bool ok = SetIoPriority(mode.savedIoPriority, reason);
  if (mode.niceLowered) ok = SetNice(mode.savedNice, reason) && ok;
  mode = BackgroundMode();
  if (!ok) CLog::Instance().Warning("Cannot end background mode completely: " + reason);
  return ok;
}

}  // namespace

bool SetProcessPriority(int level) {
  static const int kNiceOfLevel[] = {0, -5, 5, kLowestPriority, -10};
  if (level == 5 && !SystemTraits::IsVistaOrLater()) level = 3;
  if (level == 6 && !SystemTraits::IsVistaOrLater()) level = 0;
  if (level == 5) return BeginBackgroundMode();
  if (level == 6) return EndBackgroundMode();
  if (level < 0 || level > 4) {
    CLog::Instance().Warning("Unknown process priority level " + std::to_string(level) + ".");
    return false;
  }
  std::string reason;
  if (!SetNice(kNiceOfLevel[level], reason)) {
    CLog::Instance().Warning("Cannot set the process priority to level " + std::to_string(level) + ": " + reason);
    return false;
  }
  return true;
}

}  // namespace System
}  // namespace ORN
