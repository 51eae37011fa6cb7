// The machine report's display lines: video adapter, monitors, resolutions and density.

#include <boost/format.hpp>
#include <cmath>

#include "System/Display.h"
#include "System/GlInfo.h"
#include "System/SystemTraits.h"

namespace ORN {
namespace SystemTraits {

std::string Video(std::string& error) {
  // The adapter stays what it is while the program runs: it is asked once.
  static System::GlDescription gl;
  static bool known = false;
  if (!known && !System::QueryGlDescription(gl, error)) return std::string();
  known = true;
  int version[4];
  System::DriverVersionParts(gl.version, version);
  // OpenGL takes textures of any shape and size.
  return (boost::format("%1%, D3D Driver: %2%, Version: %3%.%4%.%5%.%6%, MaxTextureSize (%7%,%8%), "
                        "NonSquareTexturesAllowed: %9%, NonPower2TextureSizeAllowed: %10%") %
          gl.renderer % (gl.vendor + " OpenGL " + gl.version) % version[0] % version[1] % version[2] % version[3] %
          gl.maxTextureSize % gl.maxTextureSize % "true" % "true")
      .str();
}

std::string Monitor() {
  System::DisplaySize size;
  const int count = System::GetDisplayCount();
  if (count == 0 || !System::GetPrimaryDesktopSize(size)) return std::string(kNotAvailable) + ": no display";
  return (boost::format("Number of visible display monitors: %1%. Primary display monitor resolution: %2%x%3%") %
          count % size.width % size.height)
      .str();
}

std::string Resolutions() {
  const auto sizes = System::GetPrimaryModeSizes();
  if (sizes.empty()) return std::string(kNotAvailable) + ": no display";
  std::string text;
  for (const auto& size : sizes) text += "(" + std::to_string(size.width) + "x" + std::to_string(size.height) + ") ";
  return text;
}

std::string Dpi() {
  float horizontal = 96.0f;
  float vertical = 96.0f;
  if (!System::GetPrimaryDpi(horizontal, vertical)) horizontal = vertical = 96.0f;
  return (boost::format("Horizontal: %1%. Vertical: %2%") % std::lround(horizontal) % std::lround(vertical)).str();
}

}  // namespace SystemTraits
}  // namespace ORN
