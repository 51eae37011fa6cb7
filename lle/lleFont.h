#pragma once
// A bitmap font: one texture holding the glyph images and a font description saying where
// each character's glyph lies and how much space goes before and after it. Texts are
// 8-bit (Windows-1252) strings; each byte has its own glyph. In a text, "^" is a space at
// which a box never breaks a line, and "\^" stands for the "^" glyph itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lle/lleTypes.h"

class LLE;
class lleSprite;

// Alignment bits. The low four select the horizontal rule (other values draw as left); in
// a box, the bits 0x70 select the vertical one (other values keep the top).
struct lleAlign {
  enum enum_type {
    Left = 0,
    Right = 2,   // x is the right edge
    Center = 4,  // x is the centre
    Justify = 8,
    HorizontalMask = 0x0F,
    Top = 0,
    Bottom = 0x20,
    Middle = 0x40,
    VerticalMask = 0x70
  };
};

// Pixels added to one line of justified text: after each space, and after each other glyph.
struct lleLineSpacing {
  float spaceExtra = 0.0f;
  float letterExtra = 0.0f;
};

class lleFont {
 public:
  // With size 0 the description is loaded by name through the resource loader; otherwise
  // it is the size bytes at description. With a texture given, the description's "Bitmap"
  // line is ignored. The font owns the texture either way. A description that cannot be
  // read leaves the font without glyphs.
  explicit lleFont(const std::string& name, const char* description = nullptr, std::size_t size = 0,
                   lleTexture texture = nullptr);
  lleFont(const lleFont&) = delete;
  lleFont& operator=(const lleFont&) = delete;
  virtual ~lleFont();

  // Colour, depth and blend mode of every glyph drawn from then on. Setting them costs
  // nothing more than storing them: text objects that share a font set and restore them
  // around each of their draws.
  void SetColor(std::uint32_t color);
  std::uint32_t GetColor() const { return color_; }
  void SetDepth(float z);
  float GetDepth() const { return depth_; }
  void SetBlendMode(int blend);
  int GetBlendMode() const { return blend_; }

  // Take effect at the next measure or draw.
  void SetScale(float scale) { scale_ = scale; }
  float GetScale() const { return scale_; }
  // An extra horizontal factor.
  void SetProportion(float proportion) { proportion_ = proportion; }
  float GetProportion() const { return proportion_; }
  // Radians, applied to each glyph.
  void SetRotation(float rotation) { rotation_ = rotation; }
  float GetRotation() const { return rotation_; }
  // Pixels added after every glyph.
  void SetTracking(float tracking) { tracking_ = tracking; }
  float GetTracking() const { return tracking_; }
  // A factor on the height between lines.
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  float GetLineSpacing() const { return lineSpacing_; }

  // The tallest glyph's height, unscaled.
  float GetHeight() const { return height_; }
  lleTexture GetTexture() const { return texture_; }
  // Null where the description gave no glyph.
  const lleSprite* GetGlyph(unsigned char code) const { return glyphs_[code]; }
  float GetSpaceBefore(unsigned char code) const { return spaceBefore_[code]; }
  float GetSpaceAfter(unsigned char code) const { return spaceAfter_[code]; }
  bool IsEmpty() const;

  // The first line's width, or with wholeText the widest line's.
  float GetStringWidth(std::string_view text, bool wholeText = true) const;
  float GetStringHeight(std::string_view text) const;

  // Draws the text with its first line's top at y, line by line. Justified text takes one
  // spacing entry per line, (0, 0) for the lines without one.
  void Render(float x, float y, int align, std::string_view text,
              const std::vector<lleLineSpacing>* spacing = nullptr);
  void RenderString(float x, float y, int align, const std::string& text) { Render(x, y, align, text); }
  // Wraps the text at spaces to the box width and draws it aligned in the box.
  void RenderInBox(float x, float y, float width, float height, int align, const std::string& text);

 private:
  void Read(const std::string& name, std::string_view description);
  void SetGlyph(unsigned char code, lleSprite* glyph, float spaceBefore, float spaceAfter);
  // The glyph code a character draws with; *used is 2 for a backslash before "^".
  unsigned char MapChar(std::string_view text, std::size_t pos, std::size_t* used) const;
  // Unscaled width the glyph of a mapped code takes, tracking included; 0 without glyph.
  float Advance(unsigned char code) const;
  // Unscaled width of the characters from pos up to the first of the stop bytes or the end.
  float RunWidth(std::string_view text, std::size_t pos, std::string_view stops, std::size_t* end) const;
  float LineStart(float x, int horizontal, std::string_view rest) const;
  lleLineSpacing JustifyLine(std::string_view line, float width, float boxWidth) const;

  static LLE* lle_;

  lleTexture texture_ = nullptr;
  lleSprite* glyphs_[256] = {};
  float spaceBefore_[256] = {};
  float spaceAfter_[256] = {};
  float height_ = 0.0f;
  float scale_ = 1.0f;
  float proportion_ = 1.0f;
  float rotation_ = 0.0f;
  float tracking_ = 0.0f;
  float lineSpacing_ = 1.0f;
  std::uint32_t color_ = 0xFFFFFFFFu;
  float depth_ = 0.5f;
  int blend_ = lleBlend::Default;
};
