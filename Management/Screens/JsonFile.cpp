#include "Management/Screens/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Helpers/PathText.h"
#include "Log/Log.h"
#include "System/AtomicFile.h"

namespace ORN {
namespace {

// The whole file, or the reason it could not be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string* bytes, std::string* error) {
  std::error_code ignored;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, ignored)) in.open(path, std::ios::in | std::ios::binary);
  if (!in) {
    *error = FS::ToGenericAnsi(path) + ": cannot open file";
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    *error = FS::ToGenericAnsi(path) + ": read error";
    return false;
  }
  *bytes = content.str();
  return true;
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
  errno = 0;
  if (replace ? System::WriteFileAtomically(path, text) : System::WriteNewFileAtomically(path, text)) return true;
  const int code = errno;
  if (!replace && code == EEXIST) return false;
  CLog::Instance().Warning(FS::ToGenericAnsi(path) + ": cannot write file" +
                           (code != 0 ? std::string(": ") + std::strerror(code) : std::string()));
  errno = code;
  return false;
}

}  // namespace

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

bool WriteJsonFile(const std::filesystem::path& path, const JsonTree& tree) { return WriteTree(path, tree, true); }

bool WriteNewJsonFile(const std::filesystem::path& path, const JsonTree& tree) {
  return WriteTree(path, tree, false);
}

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
