// Font descriptions, and texts measured, split and laid out with the font they describe.
// Input: one byte of box width, one byte of alignment, the description, a zero byte, the
// text. No window is needed: glyphs are only placed, never drawn.

#include <string>

#include "Font/Font.h"
#include "fuzz/FuzzSupport.h"
#include "lle/lleReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One low-level engine for the whole run, rather than one made and ended with each font.
  static const lleReference lle;
  if (size < 2) return 0;
  const float width = static_cast<float>(data[0]);
  const int align = data[1];
  const std::string rest = ORN::Fuzz::Text(data + 2, size - 2);
  const std::size_t zero = rest.find('\0');
  const std::string description = rest.substr(0, zero);
  const std::string text = zero == std::string::npos ? std::string() : rest.substr(zero + 1);

  ORN::CFont font("fuzz.fnt", description.data(), description.size(), nullptr);
  font.GetStringWidth(text, true);
  font.GetStringWidth(text, false);
  font.GetStringHeight(text);
  const std::vector<std::string> lines = font.SplitIntoLines(text, width);
  for (const std::string& line : lines) {
    if (line.empty()) __builtin_trap();  // a line always holds something
  }
  font.RenderInBox(0.0f, 0.0f, width, 100.0f, align, text);
  font.Render(10.0f, 10.0f, align, text);
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  const std::string font =
      "[FONT]\r\nChar=\"a\",0,0,10,20,0,0\r\nChar=\"b\",10,0,10,20,1,-1\r\n"
      "Char=20,30,0,10,20,0,0\r\nChar=\"W\",40,0,100,20,0,0\r\nChar=\"\"\"\",0,20,6,20,0,0\r\nChar=5E,0,40,8,20,0,0\r\n";
  const std::string texts[] = {"ab ba W ab", "  ab\nba b^a \\^ \"a\"", "a b a b a b a b a b a b a b", "W W W "};
  int n = 0;
  for (const std::string& text : texts) {
    for (const unsigned char align : {0x00, 0x02, 0x04, 0x08, 0x24, 0x48}) {
      seeds.Add("font-" + std::to_string(n++), std::string{static_cast<char>(60), static_cast<char>(align)} + font +
                                                   std::string(1, '\0') + text);
    }
  }
  // One glyph and no space: a word that never fits, then a trailing space.
  seeds.Add("one-glyph", std::string{static_cast<char>(30), 0} + "[FONT]\nChar=\"A\",0,0,10,20,0,0\n" +
                             std::string(1, '\0') + "AAA ");
  // A picture that cannot be loaded (there is no window) ends the description.
  seeds.Add("bitmap", std::string{static_cast<char>(50), 0} + "[FONT]\nBitmap = font.png\nChar=\"a\",0,0,10,20,0,0\n" +
                          std::string(1, '\0') + "a a");
  seeds.Add("no-header", std::string{static_cast<char>(50), 0} + "Char=\"a\",0,0,10,20,0,0\n" +
                             std::string(1, '\0') + "a a");
}
