#pragma once
// What the OpenGL driver says about itself, asked through the current context or, before
// any window draws, the spare one (System/SpareGlContext.h).

#include <string>

namespace ORN {
namespace System {

struct GlDescription {
  std::string renderer;  // GL_RENDERER: the adapter ("llvmpipe (LLVM 15.0.6, 256 bits)")
  std::string vendor;    // GL_VENDOR
  std::string version;   // GL_VERSION ("4.5 (Core Profile) Mesa 22.3.6")
  int maxTextureSize = 0;
};

// False, with the platform's reason in `error`, when no OpenGL 3.3 core context can be had.
bool QueryGlDescription(GlDescription& description, std::string& error);

// The driver's version numbers: the last dotted number of the version text ("22.3.6" of
// "4.5 (Core Profile) Mesa 22.3.6"), up to four parts, missing parts 0.
void DriverVersionParts(const std::string& version, int parts[4]);

}  // namespace System
}  // namespace ORN
