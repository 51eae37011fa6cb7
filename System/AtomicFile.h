#pragma once
// Saved data never lies half-written: it goes to a temporary file beside the target,
// is flushed to the disk, and then replaces the target in one rename.
//
// The temporary file is a new file of the writer's own (System/TemporaryFile.h), and the
// writer removes no file but that one: nothing else in the folder is ever touched. What a
// killed writer left behind is removed by the next writer of the same target.
//
// A file saved over keeps its permissions; a new file, or one that replaces a link, gets
// those of a plainly created file (0666 less the umask). A link standing under the target's
// name is replaced, never written through.

#include <cstddef>
#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// Writes the bytes to a temporary file, syncs it, renames it over path and syncs the folder.
// False (and the old file untouched) when any step fails; errno tells why. A copy of
// another file, or a file that takes the place of one moved away, names that file as
// modeOf and gets its permissions (see CAtomicFileWriter::TakeModeOf).
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         const std::filesystem::path& modeOf = {});

inline bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                                const std::filesystem::path& modeOf = {}) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), modeOf);
}

// The same for a file that must not exist yet: false (errno EEXIST) when the path is
// taken, which is then left as it was.
bool WriteNewFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                            const std::filesystem::path& modeOf = {});

// A file written in pieces that appears at its path only whole: the pieces go to a
// temporary file, and Commit syncs it, renames it over the path and syncs the folder.
// Without a commit, or when any step fails, the temporary file is removed and the path
// keeps what it had. errno tells why a step failed.
class CAtomicFileWriter {
 public:
  explicit CAtomicFileWriter(const std::filesystem::path& path);
  ~CAtomicFileWriter();
  CAtomicFileWriter(const CAtomicFileWriter&) = delete;
  CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

  // False when the temporary file could not be made, or after a failed step.
  bool IsOpen() const { return fd_ >= 0; }
  // The file gets the permissions of that one (when it is a regular file; otherwise the
  // usual ones) in place of those of the file it replaces: a copy of a private file is
  // private too.
  void TakeModeOf(const std::filesystem::path& original) { modeOf_ = original; }
  bool Write(const void* data, std::size_t size);
  bool Commit();
  // The same, but false (errno EEXIST) when the path is taken, which keeps what it had.
  bool CommitWithoutReplacing();

 private:
  bool Finish(bool replace);
  void Fail();
  void Discard();

  std::filesystem::path path_;
  std::filesystem::path modeOf_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  int error_ = 0;  // why the last step failed
};

// Renames the file unless the destination exists (errno EEXIST then), and syncs the
// folder. False when the rename fails.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the folder's entries (new, renamed or removed files) durable.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace System
}  // namespace ORN
