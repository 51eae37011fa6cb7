// The generated bitmap fonts read back line by line as the engine's "[FONT]" format
// describes: the header, a "Bitmap" line naming the glyph picture beside the
// description, and one "Char" line per printable Windows-1252 character whose rectangle
// lies on that picture.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "tests/AssetGen/DecodedImage.h"
#include "tests/AssetGen/GeneratedAssets.h"

namespace ORN {
namespace Test {
namespace {

// The six numbers of a "Char" line in file order. The pen advances by before + width + after, and
// before may be negative.
struct SGlyphRect {
  int x, y, width, height, before, after;
};

struct SFontFile {
  std::string picture;
  std::map<int, SGlyphRect> glyphs;
  std::vector<std::string> errors;
};

// Any run of CR and LF counts as one separator, so CRLF and LF files split alike and blank lines
// between others vanish: "a\r\n\r\nb" gives "a" and "b". A break at the very start still yields an
// empty first line, which then fails the header check.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end;
    while (start < text.size() && (text[start] == '\r' || text[start] == '\n')) ++start;
  }
  return lines;
}

// A checker written from the format, independent of the writer.
SFontFile ParseFontDescription(const std::string& text) {
  SFontFile font;
  const std::vector<std::string> lines = SplitLines(text);
  // The header must match exactly, and nothing after a wrong one is read. Faults in later lines
  // are collected instead, and parsing goes on.
  if (lines.empty() || lines[0] != "[FONT]") {
    font.errors.push_back("first line is not [FONT]");
    return font;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() > 255) font.errors.push_back("line longer than 255 characters: " + line);
    if (line.rfind("Bitmap", 0) == 0) {
      char name[260] = {};
      // The width 259 leaves room for the terminator in name. The scan stops at white space, and a
      // failed match leaves name empty because the array starts zeroed.
      if (std::sscanf(line.c_str(), "Bitmap = %259s", name) != 1) font.errors.push_back("bad Bitmap line: " + line);
      if (!font.picture.empty()) font.errors.push_back("second Bitmap line: " + line);
      font.picture = name;
    } else if (line.rfind("Char", 0) == 0) {
      std::size_t p = line.find('=');
      if (p == std::string::npos) {
        font.errors.push_back("Char line without '=': " + line);
        continue;
      }
      ++p;
      while (p < line.size() && line[p] == ' ') ++p;
      int code = 0;
      // The quoted form takes the single byte between the quotes, even when that is a quote
      // itself: for Char=""" the code is 0x22 and p moves on three places to the comma.
      if (p + 2 < line.size() && line[p] == '"' && line[p + 2] == '"') {
        code = static_cast<unsigned char>(line[p + 1]);
        p += 3;
      } else {
        const std::size_t digits = p;
        while (p < line.size() && std::isxdigit(static_cast<unsigned char>(line[p]))) ++p;
        // One or two hex digits are accepted, so 41 gives 65 while 1FF is refused. Rejecting an
        // empty run here also keeps std::stoi from throwing.
        if (p == digits || p - digits > 2) {
          font.errors.push_back("bad character code: " + line);
          continue;
        }
        code = std::stoi(line.substr(digits, p - digits), nullptr, 16);
      }
      SGlyphRect r{};
      int consumed = 0;
      // %n stores how far the scan got and isn't counted in the result, so 6 means that all
      // numbers were read. Only then is the character at that place examined; anything but the
      // terminator is trailing text.
      if (std::sscanf(line.c_str() + p, " , %d , %d , %d , %d , %d , %d%n", &r.x, &r.y, &r.width, &r.height, &r.before,
                      &r.after, &consumed) != 6 ||
          line.c_str()[p + static_cast<std::size_t>(consumed)] != '\0') {
        font.errors.push_back("bad numbers: " + line);
        continue;
      }
      // emplace keeps the first rectangle when a code comes up again, whichever of the two forms
      // wrote it.
      if (!font.glyphs.emplace(code, r).second) font.errors.push_back("character described twice: " + line);
    } else {
      font.errors.push_back("unexpected line: " + line);
    }
  }
  return font;
}

// The range 0x20 to 0xFF holds 224 codes; taking out six leaves 218 that a font must describe, no
// more and no fewer.
std::set<int> PrintableWindows1252() {
  std::set<int> codes;
  for (int c = 0x20; c <= 0xFF; ++c) codes.insert(c);
  // DEL, and the five bytes of 0x80-0x9F that Windows-1252 leaves undefined; the rest
  // of that range (the euro sign, quotes, dashes...) is printable.
  for (const int undefined : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) codes.erase(undefined);
  return codes;
}

TEST(GeneratedFontTest, DescriptionsFollowTheFontFormatAndFitTheirPictures) {
  const CGeneratedAssets assets(OfKind(AssetGen::EAssetKind::Font));
  int fonts = 0;
  for (const std::string& path : assets.Files()) {
    if (!EndsWith(path, ".fnt")) continue;
    ++fonts;
    SCOPED_TRACE(path);
    const std::string text = assets.Read(path);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    for (const char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "7-bit text";

    const SFontFile font = ParseFontDescription(text);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(font.errors.empty()) << font.errors.front();
    ASSERT_FALSE(font.picture.empty());
    // The picture's name is relative to the description: "Fonts/a.fnt" gives "Fonts/". Without a
    // slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const SDecodedImage picture = DecodeImage(assets.Read(folder + font.picture));
    ASSERT_TRUE(picture.ok) << "the Bitmap line names " << font.picture;

    std::set<int> codes;
    for (const auto& [code, r] : font.glyphs) codes.insert(code);
    EXPECT_EQ(codes, PrintableWindows1252());

    const int height = font.glyphs.begin()->second.height;
    for (const auto& [code, r] : font.glyphs) {
      SCOPED_TRACE(code);
      EXPECT_EQ(r.height, height) << "glyphs share one baseline";
      // These bounds must be fatal, because Alpha below indexes the pixels without checking.
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_GT(r.width, 0);
      ASSERT_LE(r.x + r.width, picture.width);
      ASSERT_LE(r.y + r.height, picture.height);
      EXPECT_GT(r.before + r.width + r.after, 0) << "every character moves the pen on";
      int ink = 0;
      for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) ink += picture.Alpha(x, y) > 0 ? 1 : 0;
      }
      // The space and the no-break space must stay blank; even one faintly visible pixel counts as
      // ink.
      if (code == 0x20 || code == 0xA0) {
        EXPECT_EQ(ink, 0);
      } else if (code != 0xAD) {  // the soft hyphen may be drawn or not
        EXPECT_GT(ink, 0);
      }
    }
    // No glyph reaches into another one's rectangle.
    for (auto a = font.glyphs.begin(); a != font.glyphs.end(); ++a) {
      for (auto b = std::next(a); b != font.glyphs.end(); ++b) {
        const SGlyphRect& p = a->second;
        const SGlyphRect& q = b->second;
        // Right and bottom edges are exclusive, so touching rectangles pass: x 0 with width 10 is
        // apart from x 10.
        const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
        EXPECT_TRUE(apart) << a->first << " and " << b->first;
      }
    }
  }
  EXPECT_EQ(fonts, 2);
}

// Each refused text breaks one rule: a space after the header, four numbers instead of six, a
// three-digit code. The last text must pass, and covers both ways of writing a code.
TEST(GeneratedFontTest, CheckerRefusesWhatTheFormatRefuses) {
  // The checker above must itself catch the faults it is there for.
  EXPECT_FALSE(ParseFontDescription("[FONT] \r\nBitmap = a.png\r\n").errors.empty());
  EXPECT_FALSE(ParseFontDescription("[FONT]\nChar=41,1,2,3,4\n").errors.empty());
  EXPECT_FALSE(ParseFontDescription("[FONT]\nChar=1FF,1,2,3,4,5,6\n").errors.empty());
  const SFontFile same = ParseFontDescription("[FONT]\nBitmap = a.png\nChar= 41,1,2,3,4,5,6\nChar=\"\"\",1,2,3,4,-5,6\n");
  EXPECT_TRUE(same.errors.empty());
  EXPECT_EQ(same.picture, "a.png");
  ASSERT_EQ(same.glyphs.count(0x41), 1u);
  ASSERT_EQ(same.glyphs.count('"'), 1u);
  EXPECT_EQ(same.glyphs.at('"').before, -5);
}

}  // namespace
}  // namespace Test
}  // namespace ORN
