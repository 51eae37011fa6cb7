/*
 * Loads and stores JSON trees as whole files. A read takes the bytes, then parses them, and
 * failure at either step sends ReadJsonFileFrom on to the file's ".tmp" twin. A write serializes
 * the tree and checks its size before touching the disk, then either replaces the file or insists
 * on a new one.
 */
#include "Management/Screens/JsonFile.h"

#include <cerrno>
#include <cstring>

#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/AtomicFile.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"

namespace ORN {
namespace {

// The whole file, or the reason it could not be read. Only a regular file is read: a named
// pipe, a device or a folder under the name cannot be opened, and says so.
bool ReadWholeFile(const std::filesystem::path& path, std::string* bytes, std::string* error) {
  System::SReadFailure failure;
  if (System::ReadFileBytes(path, bytes, System::FileBound::kProfile, &failure)) return true;
  if (failure.opened) {
    *error = FS::ToGenericAnsi(path) + ": read error: " + failure.Text();
  } else {
    *error = FS::ToGenericAnsi(path) + ": cannot open file";
    // A missing file is plain from the message already; other causes are spelled out.
    if (failure.error != ENOENT) *error += ": " + failure.Text();
  }
  return false;
}

bool ReadTree(const std::filesystem::path& path, JsonTree* tree, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  std::string reason;
  if (ParseJsonText(bytes, tree, &reason)) return true;
  *error = FS::ToGenericAnsi(path) + reason;
  return false;
}

bool WriteTree(const std::filesystem::path& path, const JsonTree& tree, bool replace) {
  std::string text;
  std::string error;
  if (!SerializeJsonText(tree, &text, &error)) {
    CLog::Instance().Warning(FS::ToGenericAnsi(path) + ": " + error);
    return false;
  }
  // What could not be read back is not written: the file keeps what it had.
  if (text.size() > System::FileBound::kProfile) {
    // The bound is the one ReadWholeFile applies.
    ORN_REPORT_ERROR(FS::ToGenericAnsi(path) + " is not saved: " +
                     System::SReadFailure::Beyond(System::FileBound::kProfile, text.size()).Text());
    // Set after the report, so that logging cannot overwrite it.
    errno = EFBIG;
    return false;
  }
  // Cleared so that an error left by some earlier call is not logged as the cause of this one.
  errno = 0;
  if (replace ? System::WriteFileAtomically(path, text) : System::WriteNewFileAtomically(path, text)) return true;
  const int code = errno;
  // A taken name is not logged: SaveAfterRenames looks for EEXIST and tries that profile again
  // later.
  if (!replace && code == EEXIST) return false;
  CLog::Instance().Warning(FS::ToGenericAnsi(path) + ": cannot write file" +
                           (code != 0 ? std::string(": ") + std::strerror(code) : std::string()));
  // Logging may have changed errno, so the saved code is put back for the caller.
  errno = code;
  return false;
}

}  // namespace

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  // Appended to the full name, not swapped for the extension: "a.json" gives "a.json.tmp".
  temporary += ".tmp";
  return temporary;
}

bool WriteJsonFile(const std::filesystem::path& path, const JsonTree& tree) { return WriteTree(path, tree, true); }

bool WriteNewJsonFile(const std::filesystem::path& path, const JsonTree& tree) {
  return WriteTree(path, tree, false);
}

// Only reading and parsing decide the source. The checksum is tested by LoadPlayers, so a file
// that parses but fails it does not lead to the twin.
EJsonSource ReadJsonFileFrom(const std::filesystem::path& path, JsonTree* tree) {
  std::string error;
  if (ReadTree(path, tree, &error)) return EJsonSource::File;
  CLog::Instance().Warning(error);
  CLog::Instance().Warning("Trying to read temporary player file.");
  if (ReadTree(TemporaryPathOf(path), tree, &error)) return EJsonSource::Temporary;
  CLog::Instance().Warning(error);
  return EJsonSource::None;
}

}  // namespace ORN
