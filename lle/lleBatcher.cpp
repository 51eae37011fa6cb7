/*
 * Gathers lines, triples and quads into one vertex buffer so that neighbours sharing a texture and
 * blend reach the renderer in a single draw. The single-primitive calls pass through Prepare,
 * append vertices and raise the primitive count; StartBatch lends out the buffer instead, and
 * FinishBatch sets the count. Type, texture and blend mirror what the renderer was last sent, so
 * pending primitives must be flushed before any of them changes.
 */
#include "lle/lleBatcher.h"

#include <algorithm>
#include <cstring>

#include "System/GlRenderer.h"

namespace {

ORN::System::Primitive DevicePrimitive(int type) {
  switch (type) {
    case llePrimitive::Lines: return ORN::System::Primitive::Lines;
    case llePrimitive::Triples: return ORN::System::Primitive::Triangles;
    default: return ORN::System::Primitive::Quads;
  }
}

// StartBatch needs this check because the type becomes the divisor in Capacity: a type of 0 would
// divide by zero.
bool KnownType(int type) {
  return type == llePrimitive::Lines || type == llePrimitive::Triples || type == llePrimitive::Quads;
}

}  // namespace

lleBatcher::lleBatcher(const lleStates& states) : states_(states), vertices_(kVertices) {
  outlines_.reserve(48000);
}

// Pending primitives are dropped, not drawn. Blend and texture are sent without comparison, since
// Prepare sends only differences and relies on the stored values matching the device.
void lleBatcher::ResetState() {
  primitives_ = 0;
  type_ = llePrimitive::Quads;
  blend_ = lleBlend::Default;
  texture_ = nullptr;
  if (renderer_) {
    renderer_->SetBlend(blend_);
    renderer_->SetTexture(nullptr);
  }
}

void lleBatcher::ResetCounters() {
  quadCount_ = 0;
  outlines_.clear();
}

void lleBatcher::Open() {
  primitives_ = 0;
  open_ = true;
}

void lleBatcher::Close() {
  if (!open_) return;
  // Copied first: drawing them adds lines to the batch, never outlines.
  for (const auto& o : outlines_) RenderQuadFrame(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], kOutlineColour);
  // Must run while the scene is still open, or the outline lines just added would be discarded.
  Flush();
  open_ = false;
}

void lleBatcher::Flush() {
  if (!open_) return;
  // The type's value is also its vertex count, so 10 quads draw 10 * 4 = 40 vertices.
  if (primitives_ > 0 && renderer_) renderer_->Draw(DevicePrimitive(type_), vertices_.data(), primitives_ * type_);
  primitives_ = 0;
}

void lleBatcher::ForgetTexture(lleTexture texture) {
  if (!texture || texture != texture_) return;
  Flush();
  texture_ = nullptr;
  if (renderer_) renderer_->SetTexture(nullptr);
}

void lleBatcher::Prepare(int type, lleTexture texture, int blend) {
  // Flushing comes first because Flush draws with the old type and the renderer's present blend
  // and texture. It also empties a full buffer: quads fill it at 4000 / 4 = 1000.
  if (type != type_ || texture != texture_ || blend != blend_ || primitives_ >= Capacity()) Flush();
  type_ = type;
  if (blend != blend_) {
    blend_ = blend;
    if (renderer_) renderer_->SetBlend(blend);
  }
  if (texture != texture_) {
    texture_ = texture;
    if (renderer_) renderer_->SetTexture(texture);
  }
}

void lleBatcher::RenderLine(float x1, float y1, float x2, float y2, std::uint32_t colour, float z) {
  if (!open_) return;
  Prepare(llePrimitive::Lines, nullptr, lleBlend::AlphaBlend);
  lleVertex* v = &vertices_[static_cast<std::size_t>(primitives_ * llePrimitive::Lines)];
  v[0] = lleVertex();
  v[0].x = x1;
  v[0].y = y1;
  v[0].z = z;
  v[0].col = colour;
  v[1] = v[0];
  v[1].x = x2;
  v[1].y = y2;
  ++primitives_;
}

void lleBatcher::RenderQuadFrame(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                 std::uint32_t colour) {
  RenderLine(x1, y1, x2, y2, colour, 0.5f);
  RenderLine(x2, y2, x3, y3, colour, 0.5f);
  RenderLine(x3, y3, x4, y4, colour, 0.5f);
  RenderLine(x4, y4, x1, y1, colour, 0.5f);
}

void lleBatcher::RenderRect(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  RenderLine(x1, y1, x2, y1, colour, 0.5f);
  RenderLine(x2, y1, x2, y2, colour, 0.5f);
  RenderLine(x2, y2, x1, y2, colour, 0.5f);
  RenderLine(x1, y2, x1, y1, colour, 0.5f);
}

void lleBatcher::RenderTriple(const lleTriple& triple) {
  if (!open_) return;
  Prepare(llePrimitive::Triples, triple.tex, triple.blend);
  std::memcpy(&vertices_[static_cast<std::size_t>(primitives_ * llePrimitive::Triples)], triple.v, sizeof triple.v);
  ++primitives_;
}

void lleBatcher::RenderQuad(const lleQuad& quad) {
  if (!open_) return;
  // One corner with non-zero alpha keeps the quad. Leaving before Prepare means a skipped quad
  // neither breaks the batch nor is counted.
  if (((quad.v[0].col | quad.v[1].col | quad.v[2].col | quad.v[3].col) >> 24) == 0) return;  // invisible
  Prepare(llePrimitive::Quads, quad.tex, quad.blend);
  std::memcpy(&vertices_[static_cast<std::size_t>(primitives_ * llePrimitive::Quads)], quad.v, sizeof quad.v);
  ++primitives_;
  ++quadCount_;
  if (states_.debugOutlines) {
    outlines_.push_back({quad.v[0].x, quad.v[0].y, quad.v[1].x, quad.v[1].y, quad.v[2].x, quad.v[2].y, quad.v[3].x,
                         quad.v[3].y});
  }
}

lleVertex* lleBatcher::StartBatch(int primitiveType, lleTexture texture, int blend, int* maxPrimitives) {
  if (!open_ || !KnownType(primitiveType)) return nullptr;
  // Unconditional, even for a matching batch: the caller writes from vertex 0 and would overwrite
  // pending primitives.
  Flush();
  Prepare(primitiveType, texture, blend);
  if (maxPrimitives) *maxPrimitives = Capacity();
  return vertices_.data();
}

void lleBatcher::FinishBatch(int primitives) {
  if (!open_) return;
  // Replaces the count rather than adding to it; drawing waits for the next flush.
  primitives_ = std::clamp(primitives, 0, Capacity());
}
