/*
 * Hands each call to the standard file-system library, and the forms differ mainly in how a
 * failure surfaces. Calls made without an error_code throw, while the predicates collect one and
 * drop it. RemoveTree rests on the local Exists, so its answer comes from looking at the path
 * again, not from the removal's own result.
 */
#include "Helpers/FileSystemWrappers.h"

#include <system_error>

namespace ORN {
namespace FS {
namespace {

constexpr int kRemovalTries = 10;

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  // The link itself is examined, not its target, so a dangling link still counts as present and
  // gets removed.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::time_t GetCurrentTimeSeconds() { return std::time(nullptr); }

void SetCurrentFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }

std::uintmax_t GetFileSize(const std::filesystem::path& path) { return std::filesystem::file_size(path); }

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::rename(from, to);
}

std::filesystem::path GetAbsolutePath(const std::filesystem::path& path) { return std::filesystem::absolute(path); }

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool IsExistsOnDisk(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status link = std::filesystem::symlink_status(path, error);
  // The status is taken without following links, so a link to a folder has the type symlink and
  // needs its own test.
  return std::filesystem::is_symlink(link) || std::filesystem::is_directory(link);
}

bool CreateFolder(const std::filesystem::path& path) { return std::filesystem::create_directory(path); }

bool CreateFolders(const std::filesystem::path& path) { return std::filesystem::create_directories(path); }

bool RemoveTree(const std::filesystem::path& path, bool repeat) {
  if (!repeat) {
    std::filesystem::remove_all(path);
    return !Exists(path);
  }
  // A path that is already absent skips the loop and yields true.
  for (int attempt = 0; attempt < kRemovalTries && Exists(path); ++attempt) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  return !Exists(path);
}

}  // namespace FS
}  // namespace ORN
