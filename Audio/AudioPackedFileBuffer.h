#pragma once
// The bytes of one whole sound file read through the resource layer (packs first, then
// the disk), for a stream that decodes from memory while it plays. The stream must be
// destroyed before the bytes are released.

#include <cstddef>
#include <filesystem>
#include <memory>
#include "Helpers/ResourceAccess.h"

namespace ORN {

class CAudioPackedFileBuffer {
 public:
  // Always a buffer; an empty one when the file was found nowhere, its pack entry could not
  // be read or it is empty, with a failed check reported that names the file and which.
  static std::unique_ptr<CAudioPackedFileBuffer> Load(const std::filesystem::path& path);

  const void* GetData() const { return bytes_.empty() ? nullptr : bytes_.data(); }
  std::size_t GetSize() const { return bytes_.size(); }
  // Gives the bytes back; the buffer is empty afterwards.
  void Release();

 private:
  CResourceBytes bytes_;
};

}  // namespace ORN
