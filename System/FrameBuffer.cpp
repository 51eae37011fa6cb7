/*
 * Wraps a texture in an OpenGL framebuffer. Creation attaches it, tests completeness and puts the
 * earlier binding back, so the renderer's cached binding stays true.
 */
#include "System/FrameBuffer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "System/GlState.h"
#include "System/Texture.h"

namespace ORN {
namespace System {

std::unique_ptr<FrameBuffer> FrameBuffer::Create(Texture& texture) {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  if (!name) return nullptr;
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, name);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    glDeleteFramebuffers(1, &name);
    return nullptr;
  }
  return std::unique_ptr<FrameBuffer>(new FrameBuffer(name, texture));
}

FrameBuffer::~FrameBuffer() {
  // OpenGL may hand a deleted name out again; the cache is set to a value no surface has, so the
  // next BindSurface really binds.
  if (GlState::boundFramebuffer == name_) GlState::boundFramebuffer = ~0u;
  GLuint name = name_;
  glDeleteFramebuffers(1, &name);
}

}  // namespace System
}  // namespace ORN
