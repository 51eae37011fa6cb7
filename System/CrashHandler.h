#pragma once
// The crash reporter. On a fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) or a C++
// exception that nothing catches, it calls the pre-error handler, writes a zip archive to
// the report path (a report with the cause, the time, the program version and a
// backtrace, and the log file), then lets the process end as it would have without it:
// with the signal's default action, or with SIGABRT for an exception.
//
// The handlers allocate nothing, use no stdio and take no lock: everything they need is
// prepared by the calls below. When the archive cannot be written (an unwritable or
// vanished folder) the reporter gives up silently; a fault inside the reporter itself
// ends the process at once.

#include <string>

namespace ORN {
namespace System {
namespace CrashHandler {

using PreErrorHandler = void (*)(void* parameter);

// The setters copy the text into the reporter's own storage. A text that does not fit
// (longer than a path can be) is taken as empty. Each may be called again later: the
// handlers see either the old or the new text, never a mix.
void SetAppName(const std::string& name);
void SetProgramVersion(const std::string& version);
// Where the archive of a crash goes; empty turns the reporter off.
void SetReportFilePath(const std::string& path);
// The log file packed into the archive under its own file name; empty for none.
void SetLogFilePath(const std::string& path);
// Called first when a fault is caught, with `parameter`.
void SetPreErrorHandler(PreErrorHandler handler, void* parameter);

// The signal handlers, on an alternate stack of the calling thread (so that a stack
// overflow of that thread is reported too).
void InstallSignalHandlers();
// The process's terminate handler reports the exception, then aborts.
void InstallTerminateHandler();

// Writes an archive describing the current fault (or a snapshot of the running process
// when there is none) to `path`: first to `path` + ".tmp", renamed into place once
// complete. Safe inside a signal handler; one caller at a time. True when written.
bool SaveSnapshot(const char* path);

}  // namespace CrashHandler
}  // namespace System
}  // namespace ORN
