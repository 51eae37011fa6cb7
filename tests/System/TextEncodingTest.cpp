/*
 * Checks the conversion between code page 1252 and UTF-8 both ways: a full round trip, known
 * pairs, and the question marks that replace what one byte cannot hold.
 */
#include <gtest/gtest.h>

#include "System/TextEncoding.h"

namespace {

using ORN::System::Cp1252ToUtf8;
using ORN::System::Utf8ToCp1252;

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // Covers the bytes to which code page 1252 assigns no character too; zero has its own check in
  // the last test.
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(TextEncoding, KnownCharacters) {
  struct Case {
    std::string cp1252, utf8;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xE9", "caf\xC3\xA9"},
      {"\x80", "\xE2\x82\xAC"},          // euro sign
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"\x9F", "\xC5\xB8"},              // Y with diaeresis
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(TextEncoding, WhatCannotBeHeldBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToCp1252("\xD0\x96"), "?");           // Cyrillic
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");  // outside the basic plane
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");             // cut short
  EXPECT_EQ(Utf8ToCp1252("\xFF\xFE"), "??");          // not UTF-8 at all
  // The explicit length keeps the zero byte, where the bare literal would end after "a".
  EXPECT_EQ(Utf8ToCp1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
