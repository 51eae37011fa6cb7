#pragma once
// Zip archives opened to read by name, through minizip: the name must hold a regular file
// (a link to one is followed). A named pipe, a device or a folder under the name is refused
// at once, never waited on nor read.

#include <unzip.h>

#include <filesystem>

#include "System/FileReading.h"

namespace ORN {
namespace Pack {

// The archive, or null when it cannot be opened or read as an archive. When the file itself
// could not be opened, *failure (when given) tells why; it is left as it was otherwise.
unzFile OpenZipToRead(const std::filesystem::path& path, System::SReadFailure* failure = nullptr);

}  // namespace Pack
}  // namespace ORN
