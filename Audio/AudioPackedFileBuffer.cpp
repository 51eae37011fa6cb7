#include "Audio/AudioPackedFileBuffer.h"

#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"

namespace ORN {

std::unique_ptr<CAudioPackedFileBuffer> CAudioPackedFileBuffer::Load(const std::filesystem::path& path) {
  auto buffer = std::make_unique<CAudioPackedFileBuffer>();
  if (!LoadResource(FS::ToGenericAnsi(path), &buffer->bytes_)) buffer->bytes_.clear();
  const void* data = buffer->GetData();
  const std::size_t size = buffer->GetSize();
  ORN_ASSERT(data && size > 0, "");
  return buffer;
}

void CAudioPackedFileBuffer::Release() {
  std::string().swap(bytes_);
}

}  // namespace ORN
