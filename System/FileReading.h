#pragma once
// Files read by name. A name may stand for something else than a file: a named pipe, whose
// opening waits for a writer that may never come; a device such as /dev/zero, which never
// ends; a socket or a folder. Every reader of a file by name opens it here: without waiting,
// and kept only when it is a regular file (a link to one is followed). Anything else is
// refused at once, with a reason, and never waited on nor read.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// Why a file could not be opened or read.
struct SReadFailure {
  // The errno: ENOENT for a missing file, EISDIR for a folder, ENXIO for any other kind
  // of thing that is no file, or the system's own error.
  int error = 0;
  // What the name holds when it is no regular file ("a folder", "a named pipe", "a device",
  // "a socket"); null when the name could not be opened at all, or held a file.
  const char* kind = nullptr;
  // True when the file was open and a read failed.
  bool opened = false;

  // "a named pipe, not a file" for a name refused for its kind, else the system's text for
  // the error ("No such file or directory").
  std::string Text() const;
};

// Opens the file to read when the name holds a regular file: what it holds is looked at
// first, and nothing else is opened at all; the file is opened without waiting (O_NONBLOCK,
// taken off again once what was opened is known to be a regular file too), close-on-exec
// and never as a controlling terminal. The descriptor, or -1 with errno set (see
// SReadFailure::error). *type, when given, receives the type bits of what the name holds
// (S_IFIFO, ...), 0 when nothing is found there. Safe in a signal handler.
int OpenRegularFile(const char* path, mode_t* type = nullptr);

// The same with the failure told in *failure (when given).
int OpenFileToRead(const std::filesystem::path& path, SReadFailure* failure = nullptr);
// The same as a stdio stream, in binary mode; null on failure.
std::FILE* OpenFileStreamToRead(const std::filesystem::path& path, SReadFailure* failure = nullptr);

// Reads up to `size` bytes from the descriptor into the buffer, going on after short
// reads: the count read (fewer only at the end of the file), or -1 with errno set.
ssize_t ReadUpTo(int fd, void* buffer, std::size_t size);

// The file's bytes into *bytes, at most `limit` of them (what is beyond is not read). False,
// with *bytes empty and the failure told in *failure, when it cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& path, std::string* bytes, SReadFailure* failure = nullptr,
                   std::size_t limit = SIZE_MAX);

}  // namespace System
}  // namespace ORN
