// Font descriptions, and texts measured, split, laid out and drawn with the font they
// describe. Input: one byte of box width, one byte of alignment, the description, a zero
// byte, the text. The top bit of the alignment byte makes the font's picture fail to load.
//
// No window is needed: a stand-in low-level engine (the tests' recording fake) gives every
// "Bitmap" line a texture of 256x128 pixels, as a loaded picture would, so the glyph lines
// after it are read as in the game, and it keeps the quads the glyphs draw.

#include <string>

#include "Font/Font.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/FakeLLE.h"

namespace {

constexpr unsigned char kPictureFails = 0x80;

class CFontStandIn : public ORN::Test::FakeLLE {
 public:
  CFontStandIn() { AddTexture(1, 256, 128, 250, 120); }
  bool failPictures = false;

  lleTexture Texture_Load(const char* name, std::size_t size, bool mipmap) override {
    FakeLLE::Texture_Load(name, size, mipmap);  // recorded
    return failPictures ? nullptr : Texture(1);
  }
  void Clear() {
    quads.clear();
    loadedTextures.clear();
    freedTextures.clear();
    releases = 0;
  }
};

CFontStandIn& StandIn() {
  static CFontStandIn standIn;
  lleSetStandIn(&standIn);  // again for every input, which restarts its count of references
  return standIn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  CFontStandIn& lle = StandIn();
  lle.Clear();
  lle.failPictures = (data[1] & kPictureFails) != 0;
  const float width = static_cast<float>(data[0]);
  const int align = data[1] & ~kPictureFails;
  const std::string rest = ORN::Fuzz::Text(data + 2, size - 2);
  const std::size_t zero = rest.find('\0');
  const std::string description = rest.substr(0, zero);
  const std::string text = zero == std::string::npos ? std::string() : rest.substr(zero + 1);

  bool loaded = false;
  {
    ORN::CFont font("Fonts/fuzz.fnt", description.data(), description.size(), nullptr);
    // One picture at most, looked for beside the description.
    if (lle.loadedTextures.size() > 1) __builtin_trap();
    if (!lle.loadedTextures.empty() && lle.loadedTextures.front().rfind("Fonts/", 0) != 0) __builtin_trap();
    loaded = !lle.loadedTextures.empty() && !lle.failPictures;
    if (font.GetTexture() != (loaded ? CFontStandIn::Texture(1) : nullptr)) __builtin_trap();

    font.GetStringWidth(text, true);
    font.GetStringWidth(text, false);
    font.GetStringHeight(text);
    const std::vector<std::string> lines = font.SplitIntoLines(text, width);
    for (const std::string& line : lines) {
      if (line.empty()) __builtin_trap();  // a line always holds something
    }
    font.RenderInBox(0.0f, 0.0f, width, 100.0f, align, text);
    font.Render(10.0f, 10.0f, align, text);
    // Each character draws one glyph at most, in each of the two draws.
    if (lle.quads.size() > 2 * text.size()) __builtin_trap();
  }
  // The font frees the picture it loaded, once.
  if (lle.freedTextures.size() != (loaded ? 1u : 0u)) __builtin_trap();
  if (loaded && lle.freedTextures.front() != CFontStandIn::Texture(1)) __builtin_trap();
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
  // As the game's fonts are written: the picture first, then a glyph a line.
  const std::string game =
      "[FONT]\r\nBitmap = Harbour.png\r\nChar=20,0,0,6,24,0,0\r\nChar=\"A\",6,0,14,24,0,1\r\n"
      "Char=\"g\",20,0,11,24,-1,0\r\nChar=\"\"\"\",31,0,6,24,0,0\r\nChar=E9,37,0,11,24,0,0\r\n"
      "Char=\"^\",48,0,9,24,0,0\r\nChar=\"?\",57,0,10,24,0,0\r\n";
  for (const unsigned char align : {0x00, 0x04, 0x08, 0x42}) {
    seeds.Add("bitmap-" + std::to_string(align), std::string{static_cast<char>(80), static_cast<char>(align)} + game +
                                                     std::string(1, '\0') + "A gag \"A\" g\xE9 A^g \\^ x\nAg");
  }
  // A picture that cannot be loaded ends the description.
  seeds.Add("bitmap-missing", std::string{static_cast<char>(80), static_cast<char>(kPictureFails)} + game +
                                  std::string(1, '\0') + "A g");
  // Glyphs before the picture, and a second picture line, which is ignored.
  seeds.Add("bitmap-twice", std::string{static_cast<char>(50), 0} +
                                "[FONT]\nChar=\"a\",0,0,10,20,0,0\nBitmap = a.png\nChar=\"b\",10,0,10,20,0,0\n"
                                "Bitmap=sub/b.png\nChar=\"c\",20,0,10,20,0,0\n" +
                                std::string(1, '\0') + "abc cba");
  seeds.Add("no-header", std::string{static_cast<char>(50), 0} + "Char=\"a\",0,0,10,20,0,0\n" +
                             std::string(1, '\0') + "a a");
}
