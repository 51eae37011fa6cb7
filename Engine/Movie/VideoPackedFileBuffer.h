#pragma once
// A clip's bytes read whole from the resource packs (or the disk) through the low-level
// engine, served to the video kit from memory. The kit owns it once a clip is made from it.

#include <cstdint>
#include <filesystem>
#include <string>

#include "System/Video/TheoraDataSource.h"
#include "lle/lleReference.h"

namespace ORN {

class CVideoPackedFileBuffer : public TheoraDataSource {
 public:
  // Loads the file; one that cannot be loaded is a failed check and gives a source
  // without data.
  static CVideoPackedFileBuffer* Create(const std::filesystem::path& path);
  ~CVideoPackedFileBuffer() override;
  CVideoPackedFileBuffer(const CVideoPackedFileBuffer&) = delete;
  CVideoPackedFileBuffer& operator=(const CVideoPackedFileBuffer&) = delete;

  int Read(void* buffer, int bytes) override;
  // "File - " and the file name without its folders.
  std::string Repr() override;
  // At most the last byte: a seek cannot place the position exactly at the end. Without
  // data the index is kept as given.
  void Seek(std::uint64_t byteIndex) override;
  std::uint64_t GetSize() override { return size_; }
  std::uint64_t Tell() override { return position_; }

 private:
  CVideoPackedFileBuffer(std::filesystem::path path, unsigned char* data, std::uint32_t size)
      : path_(std::move(path)), data_(data), size_(size) {}

  lleReference lle_;
  std::filesystem::path path_;
  unsigned char* data_;
  std::uint32_t size_;
  std::uint32_t position_ = 0;
};

}  // namespace ORN
