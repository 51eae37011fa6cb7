/*
 * Fixes the exact results of the text helpers: hex numbers, line counts, the two ways of splitting
 * and the conversion to and from Windows-1252. The edge cases are deliberate parts of the
 * contract, such as which empty pieces are kept and what an empty delimiter does. The conversion
 * tests use the file helpers' fixture because they also check what was logged.
 */
#include <gtest/gtest.h>

#include "Helpers/StringUtilities.h"
#include "tests/Helpers/FileTestSupport.h"

namespace {

using ORN::Test::FileHelpersTest;
using Pieces = std::vector<std::string>;

// Each character shifts the value by four bits and adds its digit. "1g" is 1 * 16 + 15 = 31, and
// in "0xFF" the x counts as 15 as well, giving 0x0FFF = 4095. With nine digits the first is
// shifted out.
TEST(HexText, ParsesDigitsAndReadsOtherLettersAsFifteen) {
  const struct {
    const char* text;
    std::uint32_t value;
  } cases[] = {
      {"FFFFFFFF", 4294967295u}, {"ff", 255u},        {"1g", 31u},  // g counts as 15
      {"0xFF", 4095u},           {"", 0u},            {"aB09", 0xAB09u},
      {"123456789", 0x23456789u},  // kept to 32 bits
      {"AA40A0FF", 0xAA40A0FFu},
  };
  for (const auto& c : cases) EXPECT_EQ(ORN::ParseHexString(c.text), c.value) << c.text;
}

TEST(HexText, PrintsEightUpperCaseDigits) {
  EXPECT_EQ(ORN::ToHexString(0), "0x00000000");
  EXPECT_EQ(ORN::ToHexString(26), "0x0000001A");
  EXPECT_EQ(ORN::ToHexString(255), "0x000000FF");
  EXPECT_EQ(ORN::ToHexString(0xDEADBEEF), "0xDEADBEEF");
  EXPECT_EQ(ORN::ParseHexString(ORN::ToHexString(0x80FF0000).substr(2)), 0x80FF0000u);
}

TEST(Lines, CountNewlinesPlusOne) {
  EXPECT_EQ(ORN::GetLineCount(""), 1);
  EXPECT_EQ(ORN::GetLineCount("one"), 1);
  EXPECT_EQ(ORN::GetLineCount("a\nb\nc"), 3);
  // A trailing newline opens one more line, even though it is empty.
  EXPECT_EQ(ORN::GetLineCount("a\n"), 2);
}

// Empty pieces at the start or in the middle vanish, but a delimiter at the very end leaves an
// empty last piece. With ", " the search goes on one character after the start of the match, so
// "a, b" keeps the blank in " b". An empty text or an empty delimiter gives no pieces.
TEST(SplitString, PiecesBetweenDelimiters) {
  const struct {
    const char* text;
    const char* delimiter;
    Pieces pieces;
  } cases[] = {
      {"one two", " ", {"one", "two"}},
      {"one  two", " ", {"one", "two"}},        // empty pieces are left out
      {"one two ", " ", {"one", "two", ""}},    // but the last one stays
      {" one", " ", {"one"}},
      {"a, b", ", ", {"a", " b"}},              // the search resumes one character on
      {"word", " ", {"word"}},
      {"", " ", {}},
      {"text", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ORN::SplitString(c.text, c.delimiter), c.pieces) << '"' << c.text << '"';
}

TEST(SplitStringByDelimiters, PiecesEndWithTheirDelimiterAndAttachingPiecesJoin) {
  const std::string text = "one two, three";
  EXPECT_EQ(ORN::SplitStringByDelimiters(text, {" "}, {}), (Pieces{"one ", "two, ", "three"}));
  // The blank directly after the comma has no text before it and becomes a piece of its own.
  EXPECT_EQ(ORN::SplitStringByDelimiters(text, {" ", ","}, {}), (Pieces{"one ", "two,", " ", "three"}));
  // Now a piece that is just " " joins the one before it, so "two," and " " become "two, ".
  EXPECT_EQ(ORN::SplitStringByDelimiters(text, {" ", ","}, {" "}), (Pieces{"one ", "two, ", "three"}));
  // At one place the longer delimiter wins, whatever the order of the list.
  EXPECT_EQ(ORN::SplitStringByDelimiters("a. b.. c", {".", ".."}, {}), (Pieces{"a.", " b..", " c"}));
  // A chain of attaching pieces joins up into one.
  EXPECT_EQ(ORN::SplitStringByDelimiters("a!!!b", {"!"}, {"!"}), (Pieces{"a!!!", "b"}));
  EXPECT_EQ(ORN::SplitStringByDelimiters("no delimiter", {";"}, {}), (Pieces{"no delimiter"}));
  // The empty delimiter is ignored, and no empty piece follows the last delimiter, unlike in
  // SplitString.
  EXPECT_EQ(ORN::SplitStringByDelimiters("ends;", {";", ""}, {}), (Pieces{"ends;"}));
  EXPECT_EQ(ORN::SplitStringByDelimiters("", {";"}, {}), Pieces{});
  // An empty delimiter list gives nothing, while a list whose delimiters do not occur gives the
  // whole text.
  EXPECT_EQ(ORN::SplitStringByDelimiters("x", {}, {}), Pieces{});
}

TEST_F(FileHelpersTest, WideTextConvertsThroughWindows1252) {
  const std::wstring wide = L"caf\u00E9 \u20AC5 \u2019";
  // The literal is split after \x80 because a hex escape would otherwise take the 5 as another
  // digit.
  const std::string bytes = "caf\xE9 \x80" "5 \x92";
  EXPECT_EQ(ORN::WideToMultiByte(wide), bytes);
  EXPECT_EQ(ORN::MultiByteToWide(bytes), wide);
  // Every byte has a character, the code page's gaps included, so bytes survive the trip.
  std::string all;
  // Zero is left out because the conversion stops there, as the "ab\0cd" case below shows.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ORN::WideToMultiByte(ORN::MultiByteToWide(all)), all);
  EXPECT_EQ(ORN::MultiByteToWide(std::string("ab\0cd", 5)), L"ab");
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

TEST_F(FileHelpersTest, WideTextOutsideTheCodePageFailsWithItsMessage) {
  // One character without a counterpart empties the whole result; no substitute is put in its
  // place.
  EXPECT_EQ(ORN::WideToMultiByte(L"snow \u2603 man"), "");
  EXPECT_TRUE(LoggedError("Error while getting required size to convert wide char to multibyte string. Probably "
                          "invalid multibyte character."))
      << Log();
}

}  // namespace
