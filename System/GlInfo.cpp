#include "System/GlInfo.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cctype>

#include "System/SdlVideo.h"
#include "System/SpareGlContext.h"

namespace ORN {
namespace System {
namespace {

std::string GlText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

bool QueryGlDescription(GlDescription& description, std::string& error) {
  VideoSession video;
  if (!video.IsActive()) {
    error = SDL_GetError();
    return false;
  }
  // A context that is current already answers (the game's own, once it draws); else the
  // spare one, which the game window takes over later.
  const bool spare = !SDL_GL_GetCurrentContext();
  if (spare && !MakeSpareGlContextCurrent(error)) return false;
  description.renderer = GlText(GL_RENDERER);
  description.vendor = GlText(GL_VENDOR);
  description.version = GlText(GL_VERSION);
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  description.maxTextureSize = size;
  if (spare) SetSpareGlContextAside();
  return true;
}

void DriverVersionParts(const std::string& version, int parts[4]) {
  for (int i = 0; i < 4; ++i) parts[i] = 0;
  // The last run of digits and dots that holds a digit.
  std::size_t end = version.size();
  std::size_t start = end;
  for (std::size_t i = version.size(); i-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(version[i]);
    if (std::isdigit(c) || c == '.') {
      if (start == end) end = i + 1;
      start = i;
    } else if (start != end) {
      break;
    }
  }
  int index = 0;
  long value = -1;
  for (std::size_t i = start; i < end && index < 4; ++i) {
    const char c = version[i];
    if (c == '.') {
      if (value >= 0) parts[index++] = static_cast<int>(value);
      value = -1;
    } else {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 65535) value = 65535;  // the parts are 16-bit numbers
    }
  }
  if (index < 4 && value >= 0) parts[index] = static_cast<int>(value);
}

}  // namespace System
}  // namespace ORN
