// The crash reporter's handler-safe helpers: text, calendar time and CRC.

#include <zlib.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "System/CivilTime.h"
#include "System/Crc32.h"
#include "System/SignalSafeText.h"

namespace {

using ORN::System::CSignalSafeText;

// The width is a minimum filled with zeros: 7 at width 2 gives "07", while 123456 at width 2 keeps
// all its digits. LLONG_MIN is included because its magnitude does not fit in a long long, so
// simply negating it would overflow.
TEST(SignalSafeText, FormatsNumbers) {
  struct Case {
    long long value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, "0"},        {7, 2, "07"},         {2026, 4, "2026"},
      {123456, 2, "123456"}, {-42, 1, "-42"}, {LLONG_MIN, 1, "-9223372036854775808"},
      {LLONG_MAX, 1, "9223372036854775807"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    CSignalSafeText text(buffer, sizeof buffer);
    text.AppendDecimal(c.value, c.width);
    EXPECT_STREQ(text.Text(), c.text) << c.value;
  }
  char buffer[64];
  CSignalSafeText text(buffer, sizeof buffer);
  // Hex digits are lower case and unpadded, and zero still gets one digit. The sixteen f's expect
  // 64-bit pointers.
  text.AppendHex(0).AppendChar(' ').AppendHex(0xdeadbeefu).AppendChar(' ').AppendHex(UINTPTR_MAX);
  EXPECT_STREQ(text.Text(), "0x0 0xdeadbeef 0xffffffffffffffff");
}

TEST(SignalSafeText, DropsWhatDoesNotFitAndStaysTerminated) {
  char buffer[8];
  // Filling the buffer first makes a missing terminator show up.
  std::memset(buffer, 'x', sizeof buffer);
  CSignalSafeText text(buffer, sizeof buffer);
  // Eight bytes hold seven characters and the terminator: "abc" takes three, the number is cut
  // after "1234", and "more" finds no room.
  text.Append("abc").AppendDecimal(12345).Append("more");
  EXPECT_STREQ(text.Text(), "abc1234");
  EXPECT_EQ(text.Length(), 7u);
  EXPECT_TRUE(text.Truncated());

  char copy[4];
  EXPECT_TRUE(ORN::System::SignalSafeCopy(copy, sizeof copy, "abc"));
  EXPECT_STREQ(copy, "abc");
  // "abcd" needs five bytes. Unlike Append, the copy then leaves an empty string instead of a
  // shortened one.
  EXPECT_FALSE(ORN::System::SignalSafeCopy(copy, sizeof copy, "abcd"));
  EXPECT_STREQ(copy, "");
}

TEST(CivilTime, MatchesTheCLibrary) {
  // Both sides of day boundaries, leap days including that of 2000, and times before 1970. There
  // the division has to round down: -1 is 23:59:59 on 1969-12-31.
  const long long moments[] = {0,          59,          86399,       86400,      951782400 /* 2000-02-29 */,
                               951868799, 1709164800 /* 2024-02-29 */, 4102444799 /* 2099-12-31 */,
                               -1,        -86401,      253402300799 /* 9999-12-31 23:59:59 */};
  for (const long long moment : moments) {
    const std::time_t t = static_cast<std::time_t>(moment);
    std::tm expected{};
    ASSERT_NE(gmtime_r(&t, &expected), nullptr);
    const auto civil = ORN::System::CivilTimeFromEpoch(moment);
    EXPECT_EQ(civil.year, expected.tm_year + 1900) << moment;
    EXPECT_EQ(civil.month, expected.tm_mon + 1) << moment;
    EXPECT_EQ(civil.day, expected.tm_mday) << moment;
    EXPECT_EQ(civil.hour, expected.tm_hour) << moment;
    EXPECT_EQ(civil.minute, expected.tm_min) << moment;
    EXPECT_EQ(civil.second, expected.tm_sec) << moment;
  }
}

TEST(CivilTime, ZipFieldsPackTheDate) {
  const auto time = ORN::System::CivilTimeFromEpoch(1709217245);  // 2024-02-29 14:34:05
  // The year counts from 1980, and seconds are stored in twos, so 5 becomes 2.
  EXPECT_EQ(ORN::System::ZipDate(time), ((2024 - 1980) << 9) | (2 << 5) | 29);
  EXPECT_EQ(ORN::System::ZipTime(time), (14 << 11) | (34 << 5) | 2);
  // Before the zip epoch: its first day.
  EXPECT_EQ(ORN::System::ZipDate(ORN::System::CivilTimeFromEpoch(0)), (1 << 5) | 1);
}

TEST(Crc32, MatchesZlib) {
  const std::string texts[] = {"", "a", "123456789", std::string(100000, '\xA5')};
  for (const auto& text : texts) {
    const auto expected = crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    EXPECT_EQ(ORN::System::Crc32Update(0, text.data(), text.size()), expected) << text.size();
    // In two parts.
    const std::size_t half = text.size() / 2;
    // The first result is the starting value for the second part. For "a" the first part is empty
    // and must leave the CRC at 0.
    const auto first = ORN::System::Crc32Update(0, text.data(), half);
    EXPECT_EQ(ORN::System::Crc32Update(first, text.data() + half, text.size() - half), expected);
  }
  // A fixed, well-known check value, independent of the zlib comparison.
  EXPECT_EQ(ORN::System::Crc32Update(0, "123456789", 9), 0xCBF43926u);
}

}  // namespace
