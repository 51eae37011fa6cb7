/*
 * Turns a text description into a table of 256 glyph sprites and uses it to measure, draw and wrap
 * text. The constructor passes the description to Read, which loads the bitmap and fills the table
 * line by line. Measuring and drawing both send characters through MapChar and add the same
 * spaces, glyph width and tracking, so a measured width matches where the pen ends up. RenderInBox
 * does no drawing of its own: it breaks the lines, works out their extra spacing and hands both to
 * Render.
 */
#include "lle/lleFont.h"

#include <algorithm>

#include "System/FileBounds.h"
#include "lle/lle.h"
#include "lle/lleFontDescription.h"
#include "lle/lleNumbers.h"
#include "lle/lleSprite.h"

// Shared by all fonts: each constructor calls lleCreate and each destructor calls Release, so the
// two must stay paired.
LLE* lleFont::lle_ = nullptr;

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The next line of a description; the line ends after it are skipped.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  // Line ends are skipped after a line, not before it, so a description that starts with a line
  // end gives an empty first line and Read rejects it.
  std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  pos = end;
  while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
  return true;
}

// The folder part of a name, up to and including its last separator.
std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

lleFont::lleFont(const std::string& name, const char* description, std::size_t size, lleTexture texture)
    : texture_(texture) {
  lle_ = lleCreate();
  if (size == 0) {
    std::size_t loadedSize = 0;
    unsigned char* loaded = lle_->Resource_Load(name, &loadedSize, ORN::System::FileBound::kGameFile);
    // The font stays without glyphs here, but a texture passed in is still stored and the
    // destructor frees it.
    if (!loaded) return;
    Read(name, std::string_view(reinterpret_cast<const char*>(loaded), loadedSize));
    lle_->Resource_Free(loaded);
  } else if (description) {
    Read(name, std::string_view(description, size));
  }
}

lleFont::~lleFont() {
  for (lleSprite*& glyph : glyphs_) {
    delete glyph;
    glyph = nullptr;
  }
  if (texture_) lle_->Texture_Free(texture_);
  lle_->Release();
}

void lleFont::Read(const std::string& name, std::string_view description) {
  // The description is text: it ends at its first zero byte, if any.
  description = description.substr(0, description.find('\0'));
  std::size_t pos = 0;
  std::string_view line;
  if (!NextLine(description, pos, line) || line != "[FONT]") return;

  while (NextLine(description, pos, line)) {
    const lleFontLine read = lleReadFontLine(line);
    if (read.kind == lleFontLine::Bitmap) {
      // Whichever texture comes first is kept, whether passed to the constructor or loaded from an
      // earlier "Bitmap" line.
      if (texture_) continue;
      // The bitmap name is relative to the description's folder: for "fonts/a.fnt" and "a.png"
      // this gives "fonts/a.png".
      const std::string path = FolderOf(name) + read.bitmap;
      texture_ = lle_->Texture_Load(path.c_str(), 0, false);
      if (!texture_) return;
    } else if (read.kind == lleFontLine::Char) {
      // The sprite takes the texture as it is at this moment, so the "Bitmap" line has to come
      // before the "Char" lines when no texture was passed in.
      lleSprite* glyph = new lleSprite(texture_, static_cast<float>(read.x), static_cast<float>(read.y),
                                       static_cast<float>(read.width), static_cast<float>(read.height));
      SetGlyph(read.code, glyph, static_cast<float>(read.spaceBefore), static_cast<float>(read.spaceAfter));
      // The height only grows: a later line that replaces the tallest glyph with a smaller one
      // does not lower it.
      if (glyph->GetHeight() > height_) height_ = glyph->GetHeight();
    }
  }
}

void lleFont::SetGlyph(unsigned char code, lleSprite* glyph, float spaceBefore, float spaceAfter) {
  // Takes ownership of the sprite. A code described twice keeps its last glyph, and the earlier
  // one is deleted here.
  delete glyphs_[code];
  glyphs_[code] = glyph;
  spaceBefore_[code] = spaceBefore;
  spaceAfter_[code] = spaceAfter;
}

bool lleFont::IsEmpty() const {
  return std::all_of(std::begin(glyphs_), std::end(glyphs_), [](const lleSprite* g) { return g == nullptr; });
}

void lleFont::SetColor(std::uint32_t color) { color_ = color; }

void lleFont::SetDepth(float z) { depth_ = z; }

void lleFont::SetBlendMode(int blend) { blend_ = blend; }

unsigned char lleFont::MapChar(std::string_view text, std::size_t pos, std::size_t* used) const {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  *used = 1;
  // A character without a glyph is drawn as "?". That glyph may be missing too, so callers still
  // have to check the table for null.
  if (!glyphs_[c]) return '?';
  if (c == '^') return ' ';
  if (c == '\\' && pos + 1 < text.size() && text[pos + 1] == '^') {
    *used = 2;
    return '^';
  }
  return c;
}

float lleFont::Advance(unsigned char code) const {
  const lleSprite* glyph = glyphs_[code];
  if (!glyph) return 0.0f;
  return spaceBefore_[code] + glyph->GetWidth() + spaceAfter_[code] + tracking_;
}

float lleFont::RunWidth(std::string_view text, std::size_t pos, std::string_view stops, std::size_t* end) const {
  float width = 0.0f;
  while (pos < text.size() && stops.find(text[pos]) == std::string_view::npos) {
    std::size_t used = 1;
    width += Advance(MapChar(text, pos, &used));
    // An escaped "^" takes two bytes but counts as one glyph, hence the step by used and not by
    // one.
    pos += used;
  }
  *end = pos;
  return width;
}

float lleFont::GetStringWidth(std::string_view text, bool wholeText) const {
  std::size_t end = 0;
  if (!wholeText) return RunWidth(text, 0, "\n", &end) * scale_ * proportion_;
  float widest = 0.0f;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const float width = RunWidth(text, pos, "\n", &end);
    // Starting from 0 means that a line whose width sums to less than zero, as negative spacing
    // can make it, counts as 0.
    if (width > widest) widest = width;
    pos = end;
    while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
  }
  return widest * scale_ * proportion_;
}

float lleFont::GetStringHeight(std::string_view text) const {
  const float lineHeight = height_ * scale_;
  const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  // The first line counts at full height and only the others are scaled by the line spacing:
  // height 20 at scale 1, spacing 1.5 and two line breaks give 20 + 20 * 1.5 * 2 = 80. A negative
  // spacing adds its absolute value.
  const float rest = lineHeight * lineSpacing_ * (lines - 1.0f);
  return lineHeight + (rest < 0.0f ? -rest : rest);
}

float lleFont::LineStart(float x, int horizontal, std::string_view rest) const {
  // The rest of the text can be passed whole, because GetStringWidth without wholeText stops at
  // the first line break.
  if (horizontal == lleAlign::Right) return x - GetStringWidth(rest, false);
  if (horizontal == lleAlign::Center) return x - lleTrunc(GetStringWidth(rest, false) * 0.5f);
  return x;
}

void lleFont::Render(float x, float y, int align, std::string_view text, const std::vector<lleLineSpacing>* spacing) {
  const int horizontal = align & lleAlign::HorizontalMask;
  const bool justify = horizontal == lleAlign::Justify;
  const float unit = scale_ * proportion_;
  std::size_t line = 0;
  const auto spacingOf = [spacing](std::size_t index) {
    return spacing && index < spacing->size() ? (*spacing)[index] : lleLineSpacing();
  };
  lleLineSpacing extra = spacingOf(0);
  float penX = LineStart(x, horizontal, text);

  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\n') {
      y += lleTrunc(height_ * scale_ * lineSpacing_);
      ++pos;
      // Right and centred lines depend on their own width, so the start is worked out again for
      // each line.
      penX = LineStart(x, horizontal, text.substr(pos));
      extra = spacingOf(++line);
      continue;
    }
    std::size_t used = 1;
    const unsigned char code = MapChar(text, pos, &used);
    if (lleSprite* glyph = glyphs_[code]) {
      penX += spaceBefore_[code] * unit;
      glyph->SetAllColors(color_);
      glyph->SetAllDepths(depth_);
      glyph->SetBlendMode(blend_);
      glyph->RenderEx(penX, y, rotation_, unit, scale_);
      penX += (spaceAfter_[code] + glyph->GetWidth() + tracking_) * unit;
      // The extras are already in drawn pixels, so they are not multiplied by unit. The test is on
      // the raw byte: a "^" draws as a space but stretches like a letter, just as JustifyLine
      // counts it.
      if (justify) penX += text[pos] == ' ' ? extra.spaceExtra : extra.letterExtra;
    }
    pos += used;
  }
}

lleLineSpacing lleFont::JustifyLine(std::string_view line, float width, float boxWidth) const {
  const float spaces = static_cast<float>(std::count(line.begin(), line.end(), ' '));
  const float letters = static_cast<float>(line.size()) - spaces;
  const float free = boxWidth - width;
  // An empty line has nothing to stretch, and a word wider than the box keeps its width.
  if (line.empty() || free < 0.0f) return lleLineSpacing();
  if (spaces == 0.0f) return {0.0f, free / letters};
  if (letters == 0.0f) return {free / spaces, 0.0f};
  // Half of the free width goes to the spaces and half to the other characters. For "ab cd", 80
  // wide in a box of 100, the one space gets 10 and the four letters get 2.5 each, 20 in all.
  return {free * 0.5f / spaces, free * 0.5f / letters};
}

void lleFont::RenderInBox(float x, float y, float width, float height, int align, const std::string& text) {
  std::string buffer(text);
  // The view looks into buffer, so line breaks written below show through it. They replace single
  // bytes and never change the length, which keeps the view valid.
  const std::string_view view(buffer);
  const bool justify = (align & lleAlign::Justify) != 0;
  const float unit = scale_ * proportion_;
  // Measured as GetStringWidth measures a line of text.
  const auto scaled = [unit](float raw) { return (raw > 0.0f ? raw : 0.0f) * unit; };
  std::vector<lleLineSpacing> spacing;
  int lines = 0;
  std::size_t lineStart = 0;
  float lineWidth = 0.0f;  // unscaled, from the line's start to the next word
  float keptWidth = 0.0f;  // unscaled, from the line's start to the end of the last word

  for (std::size_t pos = 0;;) {
    // The line up to the end of this word, summed character by character like the line.
    const std::size_t wordStart = pos;
    std::size_t wordEnd = wordStart;
    float candidate = lineWidth;
    while (wordEnd < view.size() && view[wordEnd] != ' ' && view[wordEnd] != '\n') {
      std::size_t used = 1;
      candidate += Advance(MapChar(view, wordEnd, &used));
      wordEnd += used;
    }
    // The first word of a line is never moved, even when it is wider than the box. With glyphs and
    // spaces 10 wide and a box of 50, "aa bb cc" reaches 50 after "bb" and fits, then 80 after
    // "cc", so the second space becomes the break.
    if (wordStart > lineStart && scaled(candidate) > width) {
      // The space before the word becomes a line break; the word starts the next line.
      const std::size_t breakAt = wordStart - 1;
      if (justify) {
        spacing.push_back(JustifyLine(view.substr(lineStart, breakAt - lineStart), scaled(keptWidth), width));
      }
      ++lines;
      buffer[breakAt] = '\n';
      lineStart = wordStart;
      // The sum so far included the line just closed, so the word is measured again from zero.
      candidate = RunWidth(view, wordStart, " \n", &wordEnd);
    }
    keptWidth = candidate;
    if (wordEnd >= view.size()) {
      ++lines;
      // The last line of the text, like one that ends at a line break of its own, is not
      // stretched. It still needs an entry, because Render finds the spacing by line number.
      if (justify) spacing.push_back(lleLineSpacing());
      break;
    }
    if (view[wordEnd] == '\n') {
      ++lines;
      if (justify) spacing.push_back(lleLineSpacing());
      lineStart = wordEnd + 1;
      lineWidth = 0.0f;
    } else {
      std::size_t used = 1;
      lineWidth = candidate + Advance(MapChar(view, wordEnd, &used));
    }
    pos = wordEnd + 1;
  }

  const float block = lineSpacing_ * height_ * scale_ * static_cast<float>(lines);
  const int horizontal = align & lleAlign::HorizontalMask;
  const int vertical = align & lleAlign::VerticalMask;
  float startX = x;
  // Render takes x as the right edge or the centre for these alignments, so the box is reduced to
  // that one position.
  if (horizontal == lleAlign::Right) {
    startX = x + width;
  } else if (horizontal == lleAlign::Center) {
    startX = x + lleTrunc(width * 0.5f);
  }
  float startY = y;
  if (vertical == lleAlign::Bottom) {
    // A block taller than the box gives a negative difference and starts above the box's top:
    // height 50 and block 60 start at y - 10.
    startY = y + (height - block);
  } else if (vertical == lleAlign::Middle) {
    startY = y + lleTrunc((height - block) * 0.5f);
  }
  Render(startX, startY, align, view, &spacing);
}
