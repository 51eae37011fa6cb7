#include "Audio/AudioPackedFileBuffer.h"

#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"
#include "System/FileBounds.h"

namespace ORN {

std::unique_ptr<CAudioPackedFileBuffer> CAudioPackedFileBuffer::Load(const std::filesystem::path& path) {
  auto buffer = std::make_unique<CAudioPackedFileBuffer>();
  LoadResource(FS::ToGenericAnsi(path), &buffer->bytes_, System::FileBound::kGameFile);
  const void* data = buffer->GetData();
  const std::size_t size = buffer->GetSize();
  ORN_ASSERT(data && size > 0, "");
  return buffer;
}

void CAudioPackedFileBuffer::Release() {
  bytes_.clear();
}

}  // namespace ORN
