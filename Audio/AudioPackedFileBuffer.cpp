/*
 * Loads a whole sound file into memory through LoadResource, and when no bytes come back works out
 * which of three reasons to report.
 */
#include "Audio/AudioPackedFileBuffer.h"

#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"
#include "System/FileBounds.h"

namespace ORN {
namespace {

// Why the resource layer gave no bytes for the file.
std::string NoBytesReason(const std::string& name, bool read) {
  if (read) return "the sound file is empty";
  // Reached only after a failed read, so a packed name here means the entry exists but could not
  // be read.
  if (IsResourcePacked(name)) return "a pack holds the sound file, but its entry can't be read";
  return "no pack holds the sound file, and it is not on disk";
}

}  // namespace

std::unique_ptr<CAudioPackedFileBuffer> CAudioPackedFileBuffer::Load(const std::filesystem::path& path) {
  auto buffer = std::make_unique<CAudioPackedFileBuffer>();
  const std::string name = FS::ToGenericAnsi(path);
  const bool read = LoadResource(name, &buffer->bytes_, System::FileBound::kGameFile);
  // Drops whatever a failed read left, so GetData returns null and LoadTrack opens no stream.
  if (!read) buffer->bytes_.clear();
  const void* data = buffer->GetData();
  const std::size_t size = buffer->GetSize();
  ORN_ASSERT(data && size > 0, name + " - " + NoBytesReason(name, read) + ".");  // told only when it fails
  return buffer;
}

void CAudioPackedFileBuffer::Release() {
  bytes_.clear();
}

}  // namespace ORN
