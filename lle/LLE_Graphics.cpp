// Drawing, textures and render targets.

#include "lle/LLE_Impl.h"

#include <string>

#include "Log/Log.h"
#include "System/FileBounds.h"

int LLE_Impl::Gfx_GetQuadCount() { return graphics_.Batcher().QuadCount(); }

bool LLE_Impl::Gfx_BeginScene(lleTarget target) { return graphics_.BeginScene(target); }
void LLE_Impl::Gfx_EndScene() { graphics_.EndScene(); }
void LLE_Impl::Gfx_Clear(std::uint32_t color, const lleQuad* quad) { graphics_.Clear(color, quad); }

void LLE_Impl::Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) {
  graphics_.Batcher().RenderLine(x1, y1, x2, y2, color, z);
}

void LLE_Impl::Gfx_RenderQuadFrame(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                   std::uint32_t color) {
  graphics_.Batcher().RenderQuadFrame(x1, y1, x2, y2, x3, y3, x4, y4, color);
}

void LLE_Impl::Gfx_RenderRect(float x1, float y1, float x2, float y2, std::uint32_t color) {
  graphics_.Batcher().RenderRect(x1, y1, x2, y2, color);
}

// A null triple draws nothing. The test has to come first, because the batcher is handed a
// reference and forming one from null is undefined.
void LLE_Impl::Gfx_RenderTriple(const lleTriple* triple) {
  if (triple) graphics_.Batcher().RenderTriple(*triple);
}

// Null is skipped here for the same reason as in Gfx_RenderTriple.
void LLE_Impl::Gfx_RenderQuad(const lleQuad* quad) {
  if (quad) graphics_.Batcher().RenderQuad(*quad);
}

// The vertex pointer and the limit written to maxPrimitives both come from the batcher.
// Gfx_FinishBatch later tells that same batcher how many primitives the batch holds.
lleVertex* LLE_Impl::Gfx_StartBatch(int primitiveType, lleTexture texture, int blend, int* maxPrimitives) {
  return graphics_.Batcher().StartBatch(primitiveType, texture, blend, maxPrimitives);
}

void LLE_Impl::Gfx_FinishBatch(int primitives) { graphics_.Batcher().FinishBatch(primitives); }

void LLE_Impl::Gfx_SetClipping(int x, int y, int width, int height, bool noLetterbox) {
  graphics_.SetClipping(x, y, width, height, noLetterbox);
}

void LLE_Impl::Gfx_SetClippingToScreen() { graphics_.SetClippingToScreen(); }

void LLE_Impl::Gfx_SetTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) {
  graphics_.SetTransform(x, y, dx, dy, rotation, hscale, vscale);
}

lleTarget LLE_Impl::Target_Create(int width, int height) { return graphics_.CreateTarget(width, height); }
void LLE_Impl::Target_Free(lleTarget target) { graphics_.FreeTarget(target); }
lleTexture LLE_Impl::Target_GetTexture(lleTarget target) { return graphics_.TargetTexture(target); }

lleTexture LLE_Impl::Texture_Create(int width, int height) { return graphics_.CreateTexture(width, height); }

// The size decides what name means. With size 4096, name points at 4096 bytes of picture data and
// no resource is looked up; with size 0, name is a zero-terminated resource name that goes through
// Resource_Load.
lleTexture LLE_Impl::Texture_Load(const char* name, std::size_t size, bool mipmap) {
  // Without a device the call ends before any file is read, and nothing is logged.
  if (!name || !graphics_.HasDevice()) return nullptr;
  std::string error;
  if (size > 0) {
    lleTexture texture = graphics_.LoadTexture(reinterpret_cast<const unsigned char*>(name), size, mipmap, &error);
    // The error text, not a null texture, decides whether a line is logged; the texture is
    // returned as it came in either case.
    if (!error.empty()) {
      // The message gives the byte count because name is raw picture data here and cannot be
      // printed as text.
      ORN::CLog::Instance().Error("A picture in memory (" + std::to_string(size) + " bytes) cannot be read: " + error);
    }
    return texture;
  }
  std::size_t length = 0;
  unsigned char* bytes = Resource_Load(name, &length, ORN::System::FileBound::kGameFile);
  // A resource that did not load gives null with no log line from this method; only a failed
  // decode is logged below.
  if (!bytes) return nullptr;
  lleTexture texture = graphics_.LoadTexture(bytes, length, mipmap, &error);
  // The buffer goes back as soon as decoding is over and before the error is looked at, so a bad
  // picture does not leak it. Nothing below may read bytes.
  Resource_Free(bytes);
  if (!error.empty()) ORN::CLog::Instance().Error(std::string(name) + " - picture cannot be read: " + error);
  return texture;
}

void LLE_Impl::Texture_Free(lleTexture texture) { graphics_.FreeTexture(texture); }
int LLE_Impl::Texture_GetWidth(lleTexture texture, bool imageSize) {
  return graphics_.TextureWidth(texture, imageSize);
}
int LLE_Impl::Texture_GetHeight(lleTexture texture, bool imageSize) {
  return graphics_.TextureHeight(texture, imageSize);
}

std::uint32_t* LLE_Impl::Texture_Lock(lleTexture texture, bool readOnly, int left, int top, int width, int height,
                                      int* pitch) {
  return graphics_.LockTexture(texture, readOnly, left, top, width, height, pitch);
}

void LLE_Impl::Texture_Unlock(lleTexture texture) { graphics_.UnlockTexture(texture); }
