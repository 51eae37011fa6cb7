/*
 * Creates and owns render targets, handing out the address of each record as its handle. A record
 * enters the map only once its texture and framebuffer both exist, so a failed creation leaves
 * nothing behind.
 */
#include "lle/lleRenderTargets.h"

#include "System/FrameBuffer.h"
#include "System/Texture.h"

lleTargetRecord::lleTargetRecord() = default;
lleTargetRecord::~lleTargetRecord() {
  frame.reset();  // the framebuffer before the texture it draws into
  texture.reset();
}

lleRenderTargets::lleRenderTargets() = default;
lleRenderTargets::~lleRenderTargets() = default;

lleTarget lleRenderTargets::Create(int width, int height) {
  auto record = std::make_unique<lleTargetRecord>();
  record->texture = ORN::System::Texture::CreateRenderTarget(width, height);
  if (!record->texture) return nullptr;
  record->frame = ORN::System::FrameBuffer::Create(*record->texture);
  if (!record->frame) return nullptr;
  record->width = record->texture->Width();
  record->height = record->texture->Height();
  // Taken before the move; moving the unique_ptr leaves the record at this address.
  lleTarget handle = record.get();
  records_[handle] = std::move(record);
  return handle;
}

void lleRenderTargets::Free(lleTarget target) { records_.erase(target); }

void lleRenderTargets::FreeAll() { records_.clear(); }

lleTexture lleRenderTargets::TextureOf(lleTarget target) const {
  // The lookup comes first, so a handle not in the map is never dereferenced.
  return Contains(target) ? target->texture.get() : nullptr;
}
