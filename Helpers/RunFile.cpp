/*
 * Brings a shipped program to a place on disk where it can be executed, then waits for it. Two
 * questions choose the route: is the path on disk, and is it a zip archive? A plain disk file runs
 * where it lies, while the other three cases go through the user-data folder, so the services must
 * be set before those are used. Failures go to the log or an error report, since RunFile returns
 * nothing.
 */
#include "Helpers/RunFile.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "Helpers/FileCopy.h"
#include "Helpers/FileExistence.h"
#include "Helpers/PathParts.h"
#include "Helpers/PathText.h"
#include "Helpers/ProgramRun.h"
#include "Helpers/UniqueName.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"

namespace ORN {
namespace FS {
namespace {

SRunFileServices& Services() {
  static SRunFileServices services;
  return services;
}

bool IsZipArchive(const std::filesystem::path& path) {
  std::string extension = GetExtension(path).u8string();
  // "Setup.ZIP" thus counts too. The unsigned char parameter matters because tolower is undefined
  // for negative values other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == "zip";
}

std::vector<std::string> ArgumentVector(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find_last_not_of(blanks);
  // Inner blanks don't split: "  -a -b " becomes the single argument "-a -b".
  return {text.substr(begin, end - begin + 1)};
}

void MakeRunnable(const std::filesystem::path& program) {
  // A refusal is ignored here; if the program then can't be executed, Run logs the failed start.
  std::error_code ignored;
  std::filesystem::permissions(program, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
}

void Run(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  const SProgramResult result = RunProgramAndWait(program, arguments);
  const std::string shown = ToGenericAnsi(program);
  if (!result.started) {
    CLog::Instance().Error(shown + " - can't run file: " + result.error);
  } else if (result.exitCode != 0) {
    CLog::Instance().Warning(shown + " - program ended with code " + std::to_string(result.exitCode));
  }
}

bool Extract(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  if (!Services().extractArchive) {
    ORN_REPORT_ERROR(ToGenericAnsi(archive) + " - no archive extractor to unpack it.");
    return false;
  }
  if (Services().extractArchive(archive, folder)) return true;
  ORN_REPORT_ERROR(ToGenericAnsi(archive) + " - archive can't be unpacked.");
  return false;
}

void RunUnpacked(const std::filesystem::path& folder, const std::filesystem::path& stem,
                 const std::vector<std::string>& arguments) {
  std::filesystem::path program = folder / stem;
  // Appending keeps dots within the stem: "setup.1.2" becomes "setup.1.2.exe", where
  // replace_extension would give "setup.1.exe".
  program += ".exe";
  MakeRunnable(program);
  Run(program, arguments);
  RemoveFile(program);
}

}  // namespace

void SetRunFileServices(SRunFileServices services) { Services() = std::move(services); }

void RunFile(const std::filesystem::path& path, const std::string& arguments) {
  const std::string shown = ToGenericAnsi(path);
  if (!IsFileExists(path)) {
    ORN_REPORT_ERROR(shown + " - file doesn't exists.");
    return;
  }
  const std::vector<std::string> argv = ArgumentVector(arguments);
  const bool zip = IsZipArchive(path);
  std::error_code error;
  // The file was found above, so if it isn't on disk it lies in a pack.
  const bool onDisk = std::filesystem::exists(path, error);
  if (onDisk && !zip) {
    Run(path, argv);
    return;
  }

  // Calling an empty std::function throws, so an unset service is turned into an empty path and
  // reported below.
  const std::filesystem::path folder = Services().userDataFolder ? Services().userDataFolder() : std::filesystem::path();
  if (folder.empty()) {
    ORN_REPORT_ERROR(shown + " - no user-data folder to run it from.");
    return;
  }
  const std::filesystem::path stem = GetStem(path);
  if (onDisk) {
    if (Extract(path, folder)) RunUnpacked(folder, stem, argv);
    return;
  }
  if (zip) {
    std::filesystem::path copy = folder / stem;
    copy += ".zip";
    // The extractor takes an archive on disk, so a packed one is copied out first.
    CopyFile(path, copy);
    const bool extracted = Extract(copy, folder);
    // The copy is removed whether or not extraction succeeded, and before the program starts.
    RemoveFile(copy);
    if (extracted) RunUnpacked(folder, stem, argv);
    return;
  }
  std::filesystem::path program = folder / GenerateUniqueName();
  program += ".exe";
  CopyFile(path, program);
  MakeRunnable(program);
  Run(program, argv);
  // Run has waited for the program to end, so its file is no longer needed.
  RemoveFile(program);
}

}  // namespace FS
}  // namespace ORN
