/*
 * Picks the folder for the game's files by trying candidates in order and proving each with a real
 * write. GetStoragePath gets a candidate from GetSpecialFolderPath, which creates the folders,
 * then has IsFolderWritable make, fill and delete a probe file in it. A sub-folder that could not
 * be created is not reported at that point; the probe then fails to open and the next candidate
 * gets its turn.
 */
#include "System/Utilities/StoragePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace ORN {
namespace SystemUtilities {

const char kNoStoragePathMessage[] = "Cannot create any storage path. The game is terminating.";

namespace {

// A name no file in the folder has yet.
std::string UniqueName() { return boost::uuids::to_string(boost::uuids::random_generator()()); }

bool WriteAll(int file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(file, data, size);
    // A signal that interrupts the call before any byte is written is no failure, so the same
    // bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::filesystem::path GetSpecialFolderPath(int folder, const std::filesystem::path& subPath) {
  const std::filesystem::path special = System::GetSpecialFolder(folder);
  if (special.empty()) return special;
  std::error_code error;
  std::filesystem::create_directories(special, error);
  // The folder itself is checked, since create_directories also returns false for one that already
  // exists.
  if (!std::filesystem::is_directory(special, error)) return std::filesystem::path();
  // The sub-path always lies below the folder, even when it is written as absolute.
  const std::filesystem::path result = special / subPath.relative_path();
  std::filesystem::create_directories(result, error);
  return result;
}

bool IsFolderWritable(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path probe = folder / UniqueName();
  // O_EXCL makes the call fail on an existing name, so the unlink below can only remove a file
  // made here.
  const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return false;
  static const char kText[] = "test string";
  WriteAll(file, kText, sizeof kText - 1);
  // What reached the file, not what the call claimed.
  struct stat status {};
  const bool written = fstat(file, &status) == 0 && status.st_size != 0;
  // Some file systems report a failed write only at close, so its result counts too.
  const bool closed = close(file) == 0;
  unlink(probe.c_str());
  return written && closed;
}

std::filesystem::path EnsureFolder(const std::filesystem::path& path) {
  std::error_code error;
  if (!path.empty() && !std::filesystem::exists(path, error)) std::filesystem::create_directories(path, error);
  return path;
}

std::filesystem::path GetStoragePath(const std::filesystem::path& subPath, const std::filesystem::path& fallback) {
  for (const int folder :
       {ESpecialFolder::RoamingAppData, ESpecialFolder::CommonAppData, ESpecialFolder::LocalAppData}) {
    const std::filesystem::path candidate = GetSpecialFolderPath(folder, subPath);
    if (!candidate.empty() && IsFolderWritable(candidate)) return candidate;
  }
  if (IsFolderWritable(EnsureFolder(fallback))) return fallback;
  throw std::runtime_error(kNoStoragePathMessage);
}

}  // namespace SystemUtilities
}  // namespace ORN
