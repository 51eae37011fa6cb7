/*
 * Serves a clip from one memory block that the low-level engine loads whole and that the
 * destructor gives back to it. Reads copy from the current position and advance it, while seeks
 * only move it. A failed load still yields an object, of size 0, whose reads return 0 bytes.
 */
#include "Engine/Movie/VideoPackedFileBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "System/FileBounds.h"

namespace ORN {

CVideoPackedFileBuffer* CVideoPackedFileBuffer::Create(const std::filesystem::path& path) {
  lleReference lle;
  std::size_t size = 0;
  unsigned char* data = lle->Resource_Load(FS::ToGenericAnsi(path), &size, System::FileBound::kGameFile);
  ORN_ASSERT(data && size > 0, "");
  // Clips inside packs stay far below 4 GiB; a larger one is served up to there.
  const auto kept = static_cast<std::uint32_t>(std::min<std::size_t>(size, std::numeric_limits<std::uint32_t>::max()));
  return new CVideoPackedFileBuffer(path, data, data ? kept : 0);
}

CVideoPackedFileBuffer::~CVideoPackedFileBuffer() {
  // Members are destroyed after this body, so lle_ still stands when the bytes are freed.
  lle_->Resource_Free(data_);
  data_ = nullptr;
  size_ = 0;
}

int CVideoPackedFileBuffer::Read(void* buffer, int bytes) {
  if (GetSize() == 0) return 0;
  const std::uint32_t left = position_ < size_ ? size_ - position_ : 0;
  // A negative request counts as 0, and a read near the end is short: 100 bytes asked with 30 left
  // give 30.
  const std::uint32_t count = bytes < 0 ? 0 : std::min(static_cast<std::uint32_t>(bytes), left);
  if (count == 0) return 0;
  std::memcpy(buffer, data_ + position_, count);
  position_ += count;
  return static_cast<int>(count);
}

std::string CVideoPackedFileBuffer::Repr() {
  const std::string path = FS::ToGenericAnsi(path_);
  const std::size_t slash = path.find_last_of("/\\");
  return "File - " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

void CVideoPackedFileBuffer::Seek(std::uint64_t byteIndex) {
  // With 1000 bytes, a seek to 1000 lands on 999.
  const std::uint32_t last = size_ - 1;  // without data this wraps: every index is kept
  position_ = byteIndex > last ? last : static_cast<std::uint32_t>(byteIndex);
}

}  // namespace ORN
