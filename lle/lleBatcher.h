#pragma once
// The batch of primitives of one kind, one texture and one blend mode: primitives are
// copied into one vertex buffer and drawn with one call when the kind, texture or blend
// changes, when the buffer is full, or when a state the drawing depends on changes.

#include <array>
#include <vector>

#include "lle/lleStates.h"
#include "lle/lleTypes.h"

namespace ORN {
namespace System {
class GlRenderer;
}  // namespace System
}  // namespace ORN

class lleBatcher {
 public:
  static constexpr int kVertices = 4000;
  static constexpr std::uint32_t kOutlineColour = 0x7F0088FF;

  explicit lleBatcher(const lleStates& states);

  // The device the batches are drawn on; null detaches it.
  void Attach(ORN::System::GlRenderer* renderer) { renderer_ = renderer; }
  // Back to no primitives, quads, blend 2 and no texture, and sends that to the device.
  void ResetState();

  // A scene is open from Open to Close; drawing outside one is ignored.
  bool IsOpen() const { return open_; }
  // Resets the quad counter and the outlines; they count one scene.
  void ResetCounters();
  void Open();
  // Draws the outlines, flushes and closes the scene.
  void Close();
  // Draws what was written, if a scene is open.
  void Flush();
  // The texture is about to go away: its primitives are drawn and it is no longer current.
  void ForgetTexture(lleTexture texture);

  void RenderLine(float x1, float y1, float x2, float y2, std::uint32_t colour, float z);
  void RenderQuadFrame(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       std::uint32_t colour);
  void RenderRect(float x1, float y1, float x2, float y2, std::uint32_t colour);
  void RenderTriple(const lleTriple& triple);
  void RenderQuad(const lleQuad& quad);
  // The buffer for up to *maxPrimitives primitives of the type; null outside a scene or
  // for an unknown type.
  lleVertex* StartBatch(int primitiveType, lleTexture texture, int blend, int* maxPrimitives);
  // How many primitives the caller wrote, cut to what the buffer holds.
  void FinishBatch(int primitives);

  int QuadCount() const { return quadCount_; }

 private:
  // Makes the batch one of this kind, texture and blend with room for one more primitive.
  void Prepare(int type, lleTexture texture, int blend);
  int Capacity() const { return kVertices / type_; }

  const lleStates& states_;
  ORN::System::GlRenderer* renderer_ = nullptr;
  std::vector<lleVertex> vertices_;
  bool open_ = false;
  int primitives_ = 0;
  int type_ = llePrimitive::Quads;
  int blend_ = lleBlend::Default;
  lleTexture texture_ = nullptr;
  int quadCount_ = 0;
  // The four corners of every quad of the scene while DebugOutlines is set.
  std::vector<std::array<float, 8>> outlines_;
};
