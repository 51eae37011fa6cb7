#pragma once
// The widget harness with the edit box, list box, slider and progress bar registered as
// the engine registers them, typing through the real key and text events, a block font
// whose every glyph is a solid cell of 10 by 20 (so text extents are read off the picture
// exactly), and spans of a colour in the picture.

#include <cstdint>
#include <string>
#include <utility>

#include "tests/Engine/Widgets/WidgetHarness.h"

namespace ORN {
namespace Test {

class WidgetKindsHarness : public WidgetHarness {
 protected:
  WidgetKindsHarness();

  // Types the text (Windows-1252 bytes) as a keyboard does: for each character its key
  // goes down, the text it makes follows, the key goes up. Characters beyond ASCII come
  // from keys that the layout gives them to. Then one frame.
  void Type(const std::string& text);
  // A key that makes no text (Backspace, Enter, arrows) pressed and released, then one frame.
  void Tap(SDL_Keycode key);

  // The first and last x of the row whose pixel is the colour (within 24 a channel);
  // (-1, -1) when there is none.
  std::pair<int, int> RowSpan(int y, std::uint32_t colour) const { return Span(y, true, colour); }
  std::pair<int, int> ColumnSpan(int x, std::uint32_t colour) const { return Span(x, false, colour); }
  // Spans compared within a pixel.
  static ::testing::AssertionResult SpanNear(std::pair<int, int> actual, std::pair<int, int> expected);

  // The block font's file, for the scripts (also as BLOCK_FONT).
  std::string blockFont;

 private:
  std::pair<int, int> Span(int fixed, bool alongRow, std::uint32_t colour) const;
};

}  // namespace Test
}  // namespace ORN
