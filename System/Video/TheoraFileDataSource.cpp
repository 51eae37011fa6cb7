/*
 * Serves a clip's bytes through a C file stream opened in the constructor and closed in the
 * destructor. The size is measured once at opening, while reads and seeks share the stream's own
 * position. Without an open file, reads, size and position all give 0 and a seek does nothing.
 */
#include "System/Video/TheoraFileDataSource.h"

#include "System/FileReading.h"
#include "System/TextEncoding.h"

TheoraFileDataSource::TheoraFileDataSource(const std::string& path) : path_(path) {
  // Only a regular file: a named pipe is never waited on, nor a device read.
  ORN::System::SReadFailure failure;
  file_ = ORN::System::OpenFileStreamToRead(ORN::System::Cp1252ToUtf8(path), &failure);
  if (file_ == nullptr) {
    error_ = failure.Text();
    return;
  }
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    const long end = std::ftell(file_);
    if (end > 0) size_ = static_cast<std::uint64_t>(end);
  }
  // Measuring left the position at the end, so it goes back for the first Read to start at byte 0.
  std::fseek(file_, 0, SEEK_SET);
}

TheoraFileDataSource::~TheoraFileDataSource() {
  if (file_ != nullptr) std::fclose(file_);
}

int TheoraFileDataSource::Read(void* buffer, int bytes) {
  if (file_ == nullptr || bytes <= 0) return 0;
  return static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(bytes), file_));
}

std::string TheoraFileDataSource::Repr() {
  const std::size_t slash = path_.find_last_of("/\\");
  return "File - " + (slash == std::string::npos ? path_ : path_.substr(slash + 1));
}

void TheoraFileDataSource::Seek(std::uint64_t byteIndex) {
  if (file_ != nullptr) std::fseek(file_, static_cast<long>(byteIndex), SEEK_SET);
}

std::uint64_t TheoraFileDataSource::Tell() {
  if (file_ == nullptr) return 0;
  const long position = std::ftell(file_);
  return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}
