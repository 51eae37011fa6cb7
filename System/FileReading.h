#pragma once
// Files read by name. A name may stand for something else than a file: a named pipe, whose
// opening waits for a writer that may never come; a device such as /dev/zero, which never
// ends; a socket or a folder. Every reader of a file by name opens it here: without waiting,
// and kept only when it is a regular file (a link to one is followed). Anything else is
// refused at once, with a reason, and never waited on nor read. A file read whole is read
// only up to the bound of its kind (System/FileBounds.h): one beyond it is refused as well.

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
  // of thing that is no file, EFBIG for a file beyond the bound of its kind, or the
  // system's own error.
  int error = 0;
  // What the name holds when it is no regular file ("a folder", "a named pipe", "a device",
  // "a socket"); null when the name could not be opened at all, or held a file.
  const char* kind = nullptr;
  // True when the file was open and a read failed, or it was found beyond its bound.
  bool opened = false;
  // For a file beyond its bound: the bound, and the file's size as last seen (0 when it
  // grew beyond the bound while it was read and its size is not known).
  std::size_t bound = 0;
  std::uint64_t size = 0;

  // "a named pipe, not a file" for a name refused for its kind; "File too large: 70000
  // bytes, more than the 65536 bytes such a file may hold" for a file beyond its bound;
  // else the system's text for the error ("No such file or directory").
  std::string Text() const;

  // The failure of a file that holds, or would hold, `size` bytes: more than the `bound`
  // of its kind.
  static SReadFailure Beyond(std::size_t bound, std::uint64_t size);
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

// The same for a file to be read whole, which may hold no more than `bound` bytes
// (System/FileBounds.h): *size receives its size as the system tells it now, at most the
// bound. A file beyond the bound is closed again and refused with EFBIG, its size told in
// *failure. A file may still grow after it was opened: a reader reads no more than the bound.
int OpenFileToReadWhole(const std::filesystem::path& path, std::size_t bound, std::size_t* size,
                        SReadFailure* failure = nullptr);

// Reads up to `size` bytes from the descriptor into the buffer, going on after short
// reads: the count read (fewer only at the end of the file), or -1 with errno set.
ssize_t ReadUpTo(int fd, void* buffer, std::size_t size);

// The whole file's bytes into *bytes. A file of more than `bound` bytes (System/FileBounds.h)
// is refused with EFBIG: one that is known to be so when it is opened is not read at all,
// and of one that grows while it is read no more than bound + 1 bytes are read. False, with
// *bytes empty and the failure told in *failure, when it cannot be opened or read, or is
// refused.
bool ReadFileBytes(const std::filesystem::path& path, std::string* bytes, std::size_t bound,
                   SReadFailure* failure = nullptr);

// The first `limit` bytes of the file, or all of a shorter one: what is beyond is not read.
// For the kernel's files, which report no size. False as for ReadFileBytes.
bool ReadFileStart(const std::filesystem::path& path, std::string* bytes, std::size_t limit,
                   SReadFailure* failure = nullptr);

// The last `limit` bytes of the file, or all of a shorter one; *cut (when given) tells
// whether bytes before them were left unread. False as for ReadFileBytes.
bool ReadFileEnd(const std::filesystem::path& path, std::string* bytes, std::size_t limit, bool* cut = nullptr,
                 SReadFailure* failure = nullptr);

}  // namespace System
}  // namespace ORN
