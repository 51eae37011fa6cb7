#include "Helpers/FileCopy.h"

#include <string>
#include <system_error>

#include "Helpers/FileContent.h"
#include "Helpers/FileExistence.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"

namespace ORN {
namespace FS {

void CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  if (!IsFileExists(source)) {
    ORN_REPORT_ERROR(ToGenericAnsi(source) + " - source file doesn't exists.");
    return;
  }
  std::error_code error;
  if (std::filesystem::exists(source, error)) {
    std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  // A pack entry that cannot be read leaves the destination as it was.
  std::string content;
  if (TryReadFile(source, true, &content)) WriteTextFile(content, destination, true);
}

bool RemoveFile(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace FS
}  // namespace ORN
