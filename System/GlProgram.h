#pragma once
// The device's shader pair: vertices of 32 bytes (position, ARGB colour, texture
// coordinates) transformed by one matrix; the pixel is the texture colour times or plus
// the vertex colour, its alpha always the product, and pixels of alpha 0 are dropped.

#include <memory>
#include <string>

namespace ORN {
namespace System {

enum class ShadeMode { Untextured, TextureTimesColour, TexturePlusColour };

// The texts of the pair for one shading mode.
std::string VertexShaderSource();
std::string FragmentShaderSource(ShadeMode mode);

class GlProgram {
 public:
  // Null when the pair does not compile or link.
  static std::unique_ptr<GlProgram> Create(ShadeMode mode);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Name() const { return name_; }
  int TransformLocation() const { return transform_; }

  // Attribute locations of the vertex stream.
  static constexpr unsigned kPosition = 0;
  static constexpr unsigned kColour = 1;
  static constexpr unsigned kTexCoord = 2;

 private:
  GlProgram(unsigned name, int transform) : name_(name), transform_(transform) {}
  unsigned name_;
  int transform_;
};

}  // namespace System
}  // namespace ORN
