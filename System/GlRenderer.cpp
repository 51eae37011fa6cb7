/*
 * Draws batches of vertices through one streamed buffer and three shader programs, one for each
 * shading mode. The setters record state and skip OpenGL calls that would change nothing; Draw
 * then picks the program from the texture and the blend bits, uploads the transform if that
 * program's copy is old, and sends the vertices. The texture and framebuffer bindings are cached
 * in GlState, outside the class, because other code changes them too. After foreign code has
 * touched OpenGL's state, Restore must run before the caches can be relied on again.
 */
#include "System/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cmath>
#include <cstddef>

#include "System/FrameBuffer.h"
#include "System/GlProgram.h"
#include "System/GlState.h"
#include "System/Texture.h"

namespace ORN {
namespace System {

namespace GlState {
unsigned boundTexture = 0;
// No surface has this name, so the first BindSurface always binds, even for the back buffer, whose
// name is 0.
unsigned boundFramebuffer = ~0u;
}  // namespace GlState

namespace {

std::uint64_t g_drawCalls = 0;
double g_drawSeconds = 0.0;
constexpr GLsizei kStride = 32;

// The enum's values are the indices into the three-element program arrays, so they must stay 0 to
// 2.
int ProgramIndex(ShadeMode mode) { return static_cast<int>(mode); }

GLint AddressMode(int address) {
  switch (address) {
    case 2: return GL_MIRRORED_REPEAT;
    case 3: return GL_CLAMP_TO_EDGE;
    case 4: return GL_CLAMP_TO_BORDER;
    case 5: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

int Scaled(int value, int to, int from) {
  return static_cast<int>(std::lround(static_cast<double>(value) * to / (from > 0 ? from : 1)));
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(int maxVertices) {
  // Indices are 16 bits wide: with 65536 vertices the last quad starts at 65532 and ends at 65535,
  // the largest index that fits.
  if (maxVertices <= 0 || maxVertices > 65536) return nullptr;
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  if (units < 2) return nullptr;

  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  renderer->maxVertices_ = maxVertices;
  for (const ShadeMode mode : {ShadeMode::Untextured, ShadeMode::TextureTimesColour, ShadeMode::TexturePlusColour}) {
    renderer->programs_[static_cast<std::size_t>(ProgramIndex(mode))] = GlProgram::Create(mode);
    if (!renderer->programs_[static_cast<std::size_t>(ProgramIndex(mode))]) return nullptr;
  }

  glGenVertexArrays(1, &renderer->vertexArray_);
  glGenBuffers(1, &renderer->vertexBuffer_);
  glGenBuffers(1, &renderer->indexBuffer_);
  glGenSamplers(1, &renderer->sampler_);
  if (!renderer->vertexArray_ || !renderer->vertexBuffer_ || !renderer->indexBuffer_ || !renderer->sampler_) {
    return nullptr;
  }
  glBindVertexArray(renderer->vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, renderer->vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxVertices) * kStride, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(GlProgram::kPosition);
  glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(GlProgram::kColour);
  // GL_BGRA matches an ARGB number as a little-endian machine stores it: blue first, alpha last.
  // The colour fills bytes 12 to 15 and the coordinates 16 to 23; the remaining 8 bytes of each
  // vertex are not read.
  glVertexAttribPointer(GlProgram::kColour, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(GlProgram::kTexCoord);
  glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(16));

  // Quad k is the triangles 4k, 4k+1, 4k+2 and 4k+2, 4k+3, 4k.
  const int quads = maxVertices / 4;
  std::vector<std::uint16_t> indices;
  indices.reserve(static_cast<std::size_t>(quads) * 6);
  for (int k = 0; k < quads; ++k) {
    const auto base = static_cast<std::uint16_t>(4 * k);
    for (const int offset : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<std::uint16_t>(base + offset));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  // OpenGL keeps an error until it is read, so one test here covers all the calls above.
  if (glGetError() != GL_NO_ERROR) return nullptr;
  renderer->Restore();
  return renderer;
}

GlRenderer::~GlRenderer() {
  // Unbinding comes first so that nothing deleted is still in use. The programs go after this
  // body, with the array that owns them, so the context must be current throughout.
  glBindVertexArray(0);
  glUseProgram(0);
  glBindSampler(0, 0);
  if (sampler_) glDeleteSamplers(1, &sampler_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  GlState::boundTexture = 0;
  GlState::boundFramebuffer = ~0u;
}

void GlRenderer::Restore() {
  glBindVertexArray(vertexArray_);
  // The vertex array remembers the index buffer but not this binding, which Draw's uploads go
  // through.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, sampler_);
  const GLfloat border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glSamplerParameterfv(sampler_, GL_TEXTURE_BORDER_COLOR, border);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  // Each cached value is set to one that cannot match before its setter runs; otherwise the setter
  // would take the state as already in force and send nothing. Transform versions start at 1, so 0
  // marks every program's matrix as old.
  currentProgram_ = -1;
  glUseProgram(0);
  programTransformVersion_.fill(0);
  blend_ = -1;
  SetBlend(2);
  address_ = -1;
  SetSampler(linear_, 1);
  texture_ = nullptr;
  glBindTexture(GL_TEXTURE_2D, 0);
  GlState::boundTexture = 0;
  GlState::boundFramebuffer = ~0u;
  appliedViewport_ = {{-1, -1, -1, -1}};
  BindSurface(nullptr);
}

void GlRenderer::SetBackBuffer(int width, int height, int drawableWidth, int drawableHeight) {
  backWidth_ = width > 0 ? width : 1;
  backHeight_ = height > 0 ? height : 1;
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
  // The same viewport covers other drawable pixels after a resize, so it is worked out again, at
  // once if the back buffer is bound.
  appliedViewport_ = {{-1, -1, -1, -1}};
  if (!targetBound_) ApplyViewport();
}

void GlRenderer::BindSurface(FrameBuffer* target) {
  const unsigned name = target ? target->Name() : 0u;
  if (GlState::boundFramebuffer != name) {
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    GlState::boundFramebuffer = name;
    // A new surface leaves the viewport unsent: SetViewport is to be called after the bind.
    appliedViewport_ = {{-1, -1, -1, -1}};
  }
  if (targetBound_ != (target != nullptr)) {
    targetBound_ = target != nullptr;
    ++transformVersion_;  // the picture's orientation follows the surface
  }
  surfaceHeight_ = target ? target->ColourTexture().Height() : backHeight_;
}

void GlRenderer::SetViewport(int x, int y, int width, int height) {
  viewport_ = {{x, y, width, height}};
  ApplyViewport();
}

// The wanted viewport stays in top-left coordinates and is converted afresh each time. With a
// 640x480 back buffer on a 1280x960 drawable, (0, 0, 320, 240) becomes (0, 480, 640, 480), the
// upper left quarter. A render target needs no conversion, since its picture is drawn flipped.
void GlRenderer::ApplyViewport() {
  std::array<int, 4> v = viewport_;
  if (!targetBound_) {
    // Top-left back-buffer pixels to bottom-left drawable pixels.
    const int x0 = Scaled(v[0], drawableWidth_, backWidth_);
    // Edges are scaled rather than sizes, so that viewports side by side still meet after
    // rounding. With 3 columns stretched over 4, columns 0 and 1 cover pixels 0 to 1 and 1 to 3.
    const int x1 = Scaled(v[0] + v[2], drawableWidth_, backWidth_);
    const int y0 = Scaled(backHeight_ - v[1] - v[3], drawableHeight_, backHeight_);
    const int y1 = Scaled(backHeight_ - v[1], drawableHeight_, backHeight_);
    v = {{x0, y0, x1 - x0, y1 - y0}};
  }
  if (v[2] < 0) v[2] = 0;
  if (v[3] < 0) v[3] = 0;
  if (v == appliedViewport_) return;
  glViewport(v[0], v[1], v[2], v[3]);
  appliedViewport_ = v;
}

void GlRenderer::SetTransform(const Transform2D& transform) {
  transform_ = transform;
  ++transformVersion_;
}

void GlRenderer::UploadTransform(int program) {
  const auto index = static_cast<std::size_t>(program);
  // Each program holds its own matrix, so each has its own version: after a change, a program is
  // brought up to date only when it is next drawn with. The program must already be in use, as
  // glUniform writes to the current one.
  if (programTransformVersion_[index] == transformVersion_) return;
  programTransformVersion_[index] = transformVersion_;
  // A render target is drawn upside down in device terms so that its row 0 is the top.
  const float flip = targetBound_ ? -1.0f : 1.0f;
  const Transform2D& t = transform_;
  // OpenGL reads the matrix by columns, so each line here is one column. The third and fourth take
  // z from 0..1 to -1..1.
  const GLfloat matrix[16] = {t.a, flip * t.b, 0.0f, 0.0f,  //
                              t.c, flip * t.d, 0.0f, 0.0f,  //
                              0.0f, 0.0f, 2.0f, 0.0f,       //
                              t.e, flip * t.f, -1.0f, 1.0f};
  glUniformMatrix4fv(programs_[index]->TransformLocation(), 1, GL_FALSE, matrix);
}

void GlRenderer::SetBlend(int blend) {
  blend &= 3;
  if (blend == blend_) return;
  // The program picks the colour operation when drawing; the factors are set here.
  if (blend_ < 0 || ((blend ^ blend_) & 2)) {
    // Only bit 2 affects the factors: going from 2 to 3 sends nothing, going from 2 to 0 does. Bit
    // 1 is read by Draw.
    glBlendFunc(GL_SRC_ALPHA, (blend & 2) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
  }
  blend_ = blend;
}

void GlRenderer::SetTexture(const Texture* texture) {
  // Stored even when the binding is unchanged, because Draw tests this pointer for null to choose
  // between textured and untextured shading.
  texture_ = texture;
  const unsigned name = texture ? texture->Name() : 0u;
  if (GlState::boundTexture == name) return;
  glBindTexture(GL_TEXTURE_2D, name);
  GlState::boundTexture = name;
}

void GlRenderer::SetSampler(bool linear, int address) {
  // An address outside 1 to 5 falls back to wrap. The settings go to the sampler object, which
  // overrides the texture's own, so they hold for whichever texture is bound.
  if (address < 1 || address > 5) address = 1;
  if (linear == linear_ && address == address_) return;
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, AddressMode(address));
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, AddressMode(address));
  linear_ = linear;
  address_ = address;
}

void GlRenderer::Clear(std::uint32_t argb) {
  // 0x80FF0000 gives red 1 and alpha 128/255, about 0.5. The viewport does not limit a clear, and
  // Restore keeps the scissor test off, so the whole surface is filled.
  glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::Draw(Primitive primitive, const void* vertices, int vertexCount) {
  if (!vertices || vertexCount <= 0) return;
  // Vertices beyond the buffer's capacity are dropped, so callers must split larger batches
  // themselves.
  if (vertexCount > maxVertices_) vertexCount = maxVertices_;
  const auto start = std::chrono::steady_clock::now();
  ShadeMode mode = ShadeMode::Untextured;
  if (texture_) mode = (blend_ & 1) ? ShadeMode::TexturePlusColour : ShadeMode::TextureTimesColour;
  const int program = ProgramIndex(mode);
  if (program != currentProgram_) {
    glUseProgram(programs_[static_cast<std::size_t>(program)]->Name());
    currentProgram_ = program;
  }
  UploadTransform(program);

  // Fresh storage for every batch: the driver need not wait for the draws that still read
  // the previous one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(maxVertices_) * kStride, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexCount) * kStride, vertices);
  // Incomplete primitives at the end are left out: 7 line vertices draw 3 lines, and 10 quad
  // vertices draw 2 quads from 12 indices.
  switch (primitive) {
    case Primitive::Lines: glDrawArrays(GL_LINES, 0, vertexCount - vertexCount % 2); break;
    case Primitive::Triangles: glDrawArrays(GL_TRIANGLES, 0, vertexCount - vertexCount % 3); break;
    case Primitive::Quads:
      glDrawElements(GL_TRIANGLES, (vertexCount / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
      break;
  }
  ++g_drawCalls;
  // Counts the processor's time up to the return of the call; the graphics card may still be
  // drawing.
  g_drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint64_t GlRenderer::DrawCalls() { return g_drawCalls; }

double GlRenderer::DrawSeconds() { return g_drawSeconds; }

}  // namespace System
}  // namespace ORN
