/*
 * Reads and writes whole files, converting line ends in text mode. A read first asks IsFileExists,
 * which accepts packed files too, then takes the file from disk, and turns to the pack only when
 * the disk has none. Failures are logged here and returned as false; ReadTextFile drops that
 * result and keeps just the content.
 */
#include "Helpers/FileContent.h"

#include <system_error>

#include "Helpers/FileExistence.h"
#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/Log.h"
#include "System/AtomicFile.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"

namespace ORN {
namespace FS {
namespace {

// Drops a CR only when an LF follows it, so a lone CR stays: "a\r\r\nb" becomes "a\r\nb".
std::string CrLfToLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// Puts a CR before every LF, even one that already has it: "a\r\n" becomes "a\r\r\n", so the text
// passed in should hold bare LFs.
std::string LfToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string ReadTextFile(const std::filesystem::path& path, bool binary) {
  std::string content;
  TryReadFile(path, binary, &content);
  return content;
}

bool TryReadFile(const std::filesystem::path& path, bool binary, std::string* content) {
  // Emptied before any check, so a failed read never leaves the caller's old text in place.
  content->clear();
  const std::string shown = ToGenericAnsi(path);
  if (!IsFileExists(path)) {
    CLog::Instance().Error("Error. " + shown + " file doesn't exists.");
    return false;
  }
  std::error_code error;
  std::string bytes;
  if (std::filesystem::exists(path, error)) {
    // Only a regular file is read: a named pipe would hold the read until a writer came,
    // and a device such as /dev/zero would never end it. One far larger than any game file
    // is refused unread.
    System::SReadFailure failure;
    // A file that is on disk but cannot be read ends the call; a packed file of the same name is
    // not used in its place.
    if (!System::ReadFileBytes(path, &bytes, System::FileBound::kGameFile, &failure)) {
      CLog::Instance().Error("Error. Can't open file for reading " + shown);
      CLog::Instance().Error(shown + ": " + failure.Text());
      return false;
    }
    if (binary) {
      content->swap(bytes);
    } else {
      *content = CrLfToLf(bytes);
    }
    return true;
  }
  CResourceBytes packed;
  if (!LoadResource(shown, &packed, System::FileBound::kGameFile)) {
    CLog::Instance().Error("Error. Can't open file from pack for reading " + shown);
    return false;
  }
  content->assign(packed.data(), packed.size());
  return true;
}

bool WriteTextFile(const std::string& content, const std::filesystem::path& path, bool binary) {
  if (!System::WriteFileAtomically(path, binary ? content : LfToCrLf(content))) {
    CLog::Instance().Error("Error. Can't open file for writing " + ToGenericAnsi(path));
    return false;
  }
  return true;
}

}  // namespace FS
}  // namespace ORN
