// The crash reporter's archive: the report and the log, written with system calls only.

#include <execinfo.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "System/CivilTime.h"
#include "System/CrashArchive.h"
#include "System/CrashHandler.h"
#include "System/CrashState.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"
#include "System/SignalNames.h"

namespace ORN {
namespace System {
namespace CrashHandler {
namespace {

constexpr char kReportEntry[] = "Report.txt";
constexpr int kMaxFrames = 64;
// The log's newest part, when it is longer than this.
constexpr std::uint64_t kLogLimit = FileBound::kLog;

// Static because the object carries a 32768-byte buffer that would otherwise sit on the handler's
// stack. WriteReport and WriteLog both add to it between Create and Finish.
CCrashArchive g_archive;
// A stored path has at most 4095 characters, so with ".tmp" and the terminator it needs 4100 of
// these 4104 bytes.
char g_temporaryPath[kPathCapacity + 8];
char g_reportText[16384];
void* g_frames[kMaxFrames];

void AppendTime(CSignalSafeText& text, const SCivilTime& time) {
  text.AppendDecimal(time.year, 4).AppendChar('-').AppendDecimal(time.month, 2).AppendChar('-');
  text.AppendDecimal(time.day, 2).AppendChar(' ').AppendDecimal(time.hour, 2).AppendChar(':');
  text.AppendDecimal(time.minute, 2).AppendChar(':').AppendDecimal(time.second, 2).Append(" UTC");
}

void AppendCause(CSignalSafeText& text, const SFault& fault) {
  switch (fault.kind) {
    case SFault::Signal:
      text.Append("Signal: ").Append(SignalName(fault.signal)).Append(" (").AppendDecimal(fault.signal);
      text.Append(", ").Append(SignalDescription(fault.signal)).Append(")\n");
      // A positive code comes from the kernel. Zero or below means a process sent the signal, for
      // example with kill, so the sender is printed instead of an address.
      if (fault.code > 0) {
        text.Append("Code: ").AppendDecimal(fault.code).Append("\n");
        if (fault.signal != SIGABRT) {
          text.Append("Address: ").AppendHex(reinterpret_cast<std::uintptr_t>(fault.address)).Append("\n");
        }
      } else {
        text.Append("Sent by process: ").AppendDecimal(fault.sender).Append("\n");
      }
      break;
    case SFault::Exception:
      text.Append("Unhandled C++ exception: ").Append(fault.exception).Append("\n");
      break;
    case SFault::None:
      text.Append("Snapshot of the running process\n");
      break;
  }
}

void WriteReport(const SCivilTime& time, const char* logPath) {
  const SCrashState& state = State();
  CSignalSafeText text(g_reportText, sizeof g_reportText);
  text.Append("Crash report\n");
  text.Append("Application: ").Append(state.appName.Get()).Append("\n");
  text.Append("Version: ").Append(state.version.Get()).Append("\n");
  text.Append("Time: ");
  AppendTime(text, time);
  text.Append("\nProcess: ").AppendDecimal(getpid()).Append(", thread ").AppendDecimal(gettid()).Append("\n");
  AppendCause(text, state.fault);
  text.Append("Log: ").Append(*logPath ? logPath : "(none)").Append("\n");
  // Each line: module(+offset within it)[address]; "addr2line -e module offset" names it.
  text.Append("\nBacktrace:\n");
  // The text has to be in the file before the backtrace, which goes straight to the descriptor and
  // lands at its current end.
  g_archive.Write(text.Text(), text.Length());
  const int frames = backtrace(g_frames, kMaxFrames);
  // Unlike backtrace_symbols, this variant writes to a descriptor and does not call malloc.
  if (frames > 0) backtrace_symbols_fd(g_frames, frames, g_archive.Descriptor());
}

void WriteLog(const char* logPath) {
  if (*logPath == '\0') return;
  // Never waits on a named pipe nor reads a device put under the log's name.
  const int log = OpenRegularFile(logPath);
  if (log < 0) return;
  struct stat status = {};
  // Skips to the tail: a log of kLogLimit + 100 bytes is read from offset 100. If fstat fails, the
  // copy starts at the beginning.
  if (fstat(log, &status) == 0 && static_cast<std::uint64_t>(status.st_size) > kLogLimit) {
    lseek(log, static_cast<off_t>(static_cast<std::uint64_t>(status.st_size) - kLogLimit), SEEK_SET);
  }
  if (g_archive.BeginEntry(State().logName.Get())) {
    // The limit is needed here too, since other threads may still be appending to the log. The
    // result can be ignored: a read error keeps the part already copied, and a write error makes
    // Finish fail.
    g_archive.CopyFrom(log, kLogLimit);
    g_archive.EndEntry();
  }
  close(log);
}

void Say(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, SignalSafeLength(text));
  (void)ignored;
}

}  // namespace

bool SaveSnapshot(const char* path) {
  if (!path || *path == '\0') return false;
  CSignalSafeText temporary(g_temporaryPath, sizeof g_temporaryPath);
  temporary.Append(path).Append(".tmp");
  // A shortened path would name a different file, so nothing is created.
  if (temporary.Truncated()) return false;

  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  const SCivilTime time = CivilTimeFromEpoch(now.tv_sec);
  if (!g_archive.Create(g_temporaryPath, ZipTime(time), ZipDate(time))) return false;

  // Read once, so that the path printed in the report and the log that is packed agree even if the
  // setter runs in between.
  const char* logPath = State().logPath.Get();
  if (g_archive.BeginEntry(kReportEntry)) {
    WriteReport(time, logPath);
    g_archive.EndEntry();
  }
  WriteLog(logPath);
  // The rename comes only after a successful Finish, so an earlier archive at the path is replaced
  // by a complete one or left as it was.
  if (!g_archive.Finish() || rename(g_temporaryPath, path) != 0) {
    unlink(g_temporaryPath);
    return false;
  }
  // Tells Report that a pre-error handler has already saved to the configured path, so it does not
  // write a second archive. A snapshot saved elsewhere leaves the flag alone.
  if (SignalSafeEqual(path, State().reportPath.Get())) State().reportWritten.store(true);
  Say("Crash report written to ");
  Say(path);
  Say("\n");
  return true;
}

}  // namespace CrashHandler
}  // namespace System
}  // namespace ORN
