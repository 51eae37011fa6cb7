#include "Engine/StartupFiles.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "Engine/Config/CommonConfig.h"
#include "Helpers/PathText.h"
#include "System/FileReading.h"

namespace ORN {
namespace {

namespace fs = std::filesystem;

const char kWhereTheProgramStands[] =
    "The program must stand in the game's folder, beside \"config.json\" and the \"assets/\" folder.";

std::string Quoted(const fs::path& path) { return "\"" + FS::ToGenericAnsi(path) + "\""; }

// The folder as 8-bit text ending in "/".
std::string FolderText(const fs::path& folder) {
  std::string text = FS::ToGenericAnsi(folder);
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string MissingText(const std::string& what, const fs::path& name, const fs::path& programFolder) {
  return "The game's " + what + " " + Quoted(name) + " is missing: the program looked for it in its own folder, " +
         FolderText(programFolder) + ".\n" + kWhereTheProgramStands;
}

// Why the file cannot be read, or nothing when it can be opened. Only a regular file is
// opened: a named pipe, a device or a socket under the name is told by its kind.
std::string UnreadableFileText(const fs::path& file, const std::string& what, const fs::path& programFolder) {
  System::SReadFailure failure;
  const int fd = System::OpenFileToRead(file, &failure);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  if (failure.error == ENOENT) return MissingText(what, file, programFolder);
  const std::string where = "The game's " + what + " " + Quoted(file) + " in " + FolderText(programFolder);
  if (failure.kind) return where + " is " + failure.Text() + ".";
  return where + " cannot be opened.";
}

}  // namespace

void LoadGameConfigFile(SCommonConfig& record, const fs::path& file, const std::string& what,
                        const fs::path& programFolder) {
  try {
    record.Load(file);
  } catch (const std::exception& error) {
    const std::string why = UnreadableFileText(file, what, programFolder);
    if (why.empty()) throw;
    throw std::runtime_error(std::string(error.what()) + "\n" + why);
  }
}

std::string GameFolderErrorText(const fs::path& folder, const fs::path& programFolder, const std::error_code& reason) {
  if (reason == std::errc::no_such_file_or_directory) return MissingText("folder", folder, programFolder);
  return "The game's folder " + Quoted(folder) + " in " + FolderText(programFolder) +
         " cannot be read: " + reason.message() + ".";
}

}  // namespace ORN
