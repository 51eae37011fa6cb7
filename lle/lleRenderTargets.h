#pragma once
// The render targets of the low-level engine: a texture and the framebuffer that draws
// into it, with the size of that texture.

#include <memory>
#include <unordered_map>

#include "lle/lleTypes.h"

namespace ORN {
namespace System {
class FrameBuffer;
}  // namespace System
}  // namespace ORN

struct lleTargetRecord {
  lleTargetRecord();
  ~lleTargetRecord();
  lleTargetRecord(const lleTargetRecord&) = delete;
  lleTargetRecord& operator=(const lleTargetRecord&) = delete;

  int width = 0;
  int height = 0;
  std::unique_ptr<ORN::System::Texture> texture;
  std::unique_ptr<ORN::System::FrameBuffer> frame;
};

class lleRenderTargets {
 public:
  lleRenderTargets();
  ~lleRenderTargets();
  lleRenderTargets(const lleRenderTargets&) = delete;
  lleRenderTargets& operator=(const lleRenderTargets&) = delete;

  // Null on failure.
  lleTarget Create(int width, int height);
  bool Contains(lleTarget target) const { return target && records_.count(target) != 0; }
  // Frees a target of this list; anything else is left alone.
  void Free(lleTarget target);
  void FreeAll();
  // The target's texture; null for null or a target not of this list.
  lleTexture TextureOf(lleTarget target) const;

 private:
  std::unordered_map<lleTarget, std::unique_ptr<lleTargetRecord>> records_;
};
