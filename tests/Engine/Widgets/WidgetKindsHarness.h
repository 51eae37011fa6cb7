#pragma once
// What the tests of the widget kinds share: the screen harness (the real low-level engine
// on SDL's offscreen driver, input pushed as platform events) with the kinds' script
// classes, a resource manager for their fonts, a block font whose every glyph is a solid
// cell (so text extents can be read off the picture exactly), typing through the real
// key and text events, animations of one colour, and the picture read back.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Management/ResourceManagement/ResourceManager.h"
#include "tests/Engine/Screens/ScreenHarness.h"

namespace ORN {
namespace Test {

class WidgetKindsHarness : public ScreenHarness {
 protected:
  // Every glyph of the block font is kGlyphWidth x kGlyphHeight pixels of white, the space
  // as wide and clear.
  static constexpr int kGlyphWidth = 10;
  static constexpr int kGlyphHeight = 20;

  WidgetKindsHarness();
  ~WidgetKindsHarness() override;

  // Types the text (Windows-1252 bytes) as a keyboard does: for each character its key
  // goes down, the text it makes follows, the key goes up. Characters beyond ASCII come
  // from keys that the layout gives them to. Then one frame.
  void Type(const std::string& text);
  // A key that makes no text (Backspace, Enter, arrows) pressed and released, then one frame.
  void Tap(SDL_Keycode key);

  // Draws the objects once, as the engine's render does, and keeps the picture.
  void Draw();
  // The pixel of the last picture, 0xRRGGBB.
  std::uint32_t At(int x, int y) const;
  // The first and last x of the row whose pixel is the colour (within 24 a channel);
  // (-1, -1) when there is none.
  std::pair<int, int> RowSpan(int y, std::uint32_t colour) const { return Span(y, true, colour); }
  std::pair<int, int> ColumnSpan(int x, std::uint32_t colour) const { return Span(x, false, colour); }
  // Spans compared within a pixel: scaled glyphs are filtered at their edges.
  static ::testing::AssertionResult SpanNear(std::pair<int, int> actual, std::pair<int, int> expected);

  // The block font's file, for the scripts.
  std::string blockFont;

 private:
  bool Matches(int x, int y, std::uint32_t colour) const;
  std::pair<int, int> Span(int fixed, bool alongRow, std::uint32_t colour) const;

  std::unique_ptr<CResourceManager> resources_;
  std::vector<std::uint32_t> picture_;
};

}  // namespace Test
}  // namespace ORN
