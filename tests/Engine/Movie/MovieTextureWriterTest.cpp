// Decoded frames written into real textures of the graphics device: the picture region
// only, and, for clips with opacity beside the picture, colour and alpha textures joined
// by the alpha map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Movie/MovieTextureWriter.h"
#include "System/Video/YuvToArgb.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealWindow.h"

namespace ORN {
namespace {

// Frames of packed words go through the movie's texture writer, and the textures are read back and
// compared pixel by pixel. Expected picture colours come from YuvToArgb on the same words, so a
// mismatch points to a wrong source word or a stray write rather than to the conversion.
class MovieTextures : public Test::RealWindowTest {
 protected:
  std::string Log() const { return log.Text(); }
  // A packed word of every coded pixel, each one different.
  static std::vector<std::uint32_t> Frame(int width, int height) {
    std::vector<std::uint32_t> words;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Y tells the row and the chroma the column: row 1, column 2 holds Y 60, Cb 80, Cr 180. In
        // the 8x6 frame the samples stay between 40 and 200, so none spills into its neighbour's
        // byte.
        words.push_back(static_cast<std::uint32_t>((40 + 20 * y) << 16 | (60 + 10 * x) << 8 | (200 - 10 * x)));
      }
    }
    return words;
  }

  ORN::Test::CLogCapture log;
  const int& failures = log.failures;
  // Its alpha of 0x12 sets it apart from converted pixels, which are opaque.
  static constexpr std::uint32_t kUntouched = 0x12345678u;
};

TEST_F(MovieTextures, OnlyThePictureRegionIsWrittenRowByRow) {
  // Coded size 8x6, with the picture of 5x3 starting at column 2, row 1.
  const TheoraPictureRegion region{8, 6, 2, 1, 5, 3};
  const std::vector<std::uint32_t> words = Frame(8, 6);
  // One column and one row larger than the picture, so a write past either edge shows.
  lleTexture texture = MakeTexture(6, 4, std::vector<std::uint32_t>(24, kUntouched));
  WriteMovieFrame(words.data(), region, texture);
  const std::vector<std::uint32_t> pixels = Pixels(texture);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The source row steps by the coded width of 8, not by the picture's 5: pixel 4,2 comes from
      // word (1 + 2) * 8 + 2 + 4 = 30.
      const std::uint32_t expected =
          x < 5 && y < 3 ? YuvToArgb(words[static_cast<std::size_t>((1 + y) * 8 + 2 + x)]) : kUntouched;
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * 6 + x)], expected) << x << "," << y;
    }
  }
  // A frame of one colour throughout.
  const std::vector<std::uint32_t> flat(48, 235u << 16 | 128u << 8 | 128u);
  WriteMovieFrame(flat.data(), region, texture);
  // Column 4, row 2 is the last pixel of the picture; Y 235 with neutral chroma is white.
  EXPECT_EQ(Pixels(texture)[2 * 6 + 4], 0xFFFFFFFFu);
  lle->Texture_Free(texture);
  EXPECT_EQ(failures, 0);
}

TEST_F(MovieTextures, TheRightHalfBecomesTheLeftHalfsAlpha) {
  // A picture of odd width: each half is three columns, the last column is left out.
  const TheoraPictureRegion region{8, 2, 0, 0, 7, 2};
  std::vector<std::uint32_t> words(16);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      // It would turn up as white if the halves were split wrongly.
      std::uint32_t word = 0x00EB8080u;  // the odd last column
      if (x < 3) word = static_cast<std::uint32_t>((81 + 10 * y) << 16 | 90 << 8 | (200 + 10 * x));
      else if (x < 6) word = static_cast<std::uint32_t>((16 + 60 * (x - 3) + 20 * y) << 16 | 128 << 8 | 128);
      words[static_cast<std::size_t>(y * 8 + x)] = word;
    }
  }
  lleTexture colour = MakeTexture(3, 2, std::vector<std::uint32_t>(6, kUntouched));
  lleTexture alpha = MakeTexture(3, 2, std::vector<std::uint32_t>(6, kUntouched));
  WriteMovieFrameWithAlpha(words.data(), region, colour, alpha);
  const std::vector<std::uint32_t> colourPixels = Pixels(colour);
  const std::vector<std::uint32_t> alphaPixels = Pixels(alpha);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const std::uint32_t grey = YuvToArgb(words[static_cast<std::size_t>(y * 8 + 3 + x)]);
      const std::uint32_t picture = YuvToArgb(words[static_cast<std::size_t>(y * 8 + x)]);
      EXPECT_EQ(alphaPixels[static_cast<std::size_t>(y * 3 + x)], grey) << x << "," << y;
      // The alpha is the grey's red channel moved up eight bits: grey 0xFF808080 gives alpha 0x80.
      // The conversion's own 0xFF is masked off first, or it would hide the result.
      EXPECT_EQ(colourPixels[static_cast<std::size_t>(y * 3 + x)], (picture & 0xFFFFFFu) | (grey & 0xFF0000u) << 8)
          << x << "," << y;
    }
  }
  EXPECT_EQ(failures, 0);

  // Textures of different widths: a failed check, and each is written by its own rows.
  lleTexture wide = MakeTexture(4, 2, std::vector<std::uint32_t>(8, kUntouched));
  WriteMovieFrameWithAlpha(words.data(), region, colour, wide);
  EXPECT_EQ(failures, 1);
  EXPECT_NE(Log().find("Assertion failed: (textureWidth == alphaTextureWidth)"), std::string::npos);
  // Index 4 starts the second row of the wide texture; stepping by the colour texture's width of 3
  // would have put this pixel at index 3. Index 7 is the fourth column, beyond the half's three.
  EXPECT_EQ(Pixels(wide)[4], YuvToArgb(words[8 + 3]));
  EXPECT_EQ(Pixels(wide)[7], kUntouched);
  for (lleTexture texture : {colour, alpha, wide}) lle->Texture_Free(texture);
}

TEST_F(MovieTextures, ATextureThatCannotBeLockedIsLeftWithAWarning) {
  const TheoraPictureRegion region{4, 2, 0, 0, 4, 2};
  const std::vector<std::uint32_t> words = Frame(4, 2);
  WriteMovieFrame(words.data(), region, nullptr);
  // This one can be locked, so the call below fails halfway, with one texture already held.
  lleTexture colour = MakeTexture(2, 2, std::vector<std::uint32_t>(4, kUntouched));
  WriteMovieFrameWithAlpha(words.data(), region, colour, nullptr);
  const std::string log = Log();
  const std::size_t first = log.find("Warning: Movie: Can't lock texture");
  ASSERT_NE(first, std::string::npos);
  // Searching on from the first match proves a second warning, one for each of the two calls.
  EXPECT_NE(log.find("Warning: Movie: Can't lock texture", first + 1), std::string::npos);
  EXPECT_EQ(Pixels(colour), std::vector<std::uint32_t>(4, kUntouched)) << "the locked one was put back unchanged";
  lle->Texture_Free(colour);
}

}  // namespace
}  // namespace ORN
