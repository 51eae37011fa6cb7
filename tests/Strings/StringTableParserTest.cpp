/*
 * Feeds texts straight to the table parser and checks the status, the entries and, for a bad
 * entry, its line and key. Most cases go through Parse, which hands over an exactly sized block,
 * so the truncated and random texts also test the parser's bounds. The caller's map is filled as
 * parsing goes on, which is why entries before a fault can still be found in it.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Strings/StringTableParser.h"

namespace {

using ORN::ParseStringTable;
using ORN::SStringTableResult;
using Texts = std::unordered_map<std::string, std::string>;
using EStatus = SStringTableResult::EStatus;

// Parses from a heap block of exactly the text's size, so a read past its end is caught
// by the address sanitizer.
SStringTableResult Parse(const std::string& text, Texts& texts) {
  std::vector<char> block(text.begin(), text.end());
  return ParseStringTable(block.data(), block.size(), texts);
}

// Uses EXPECT because gtest's ASSERT macros need a void function; after a wrong status the caller
// still gets whatever was parsed.
Texts ParseOk(const std::string& text) {
  Texts texts;
  const SStringTableResult result = Parse(text, texts);
  EXPECT_EQ(result.status, EStatus::Ok) << text;
  return texts;
}

struct SEntryCase {
  const char* body;  // after the header line
  const char* key;
  std::string value;
};

TEST(StringTableParser, EntriesCommentsAndEscapes) {
  // A backslash turns n and t into a newline and a tab, and any other character tried here into
  // itself, so \x gives x. Before a line end it carries the value on with the newline kept, and as
  // the last byte of the text it vanishes. A semicolon opens a comment only where an entry would
  // start.
  const SEntryCase cases[] = {
      {"TITLE=Hello", "TITLE", "Hello"},
      {"TITLE = Hello", "TITLE", " Hello"},  // the blank after "=" belongs to the value
      {"K=  v  \n", "K", "  v  "},
      {"A=1\n;A=2\nA=3\n", "A", "3"},
      {"  ;A=2\nA=1", "A", "1"},
      {"K=a;b", "K", "a;b"},
      {"K=one\\ntwo", "K", "one\ntwo"},
      {"K=a\\\\b", "K", "a\\b"},
      {"K=\\t\\x\\=", "K", "\tx="},
      {"K=end\\", "K", "end"},
      {"K=crlf\r\nL=2\r\n", "K", "crlf"},
      {"K=line\\\nnext", "K", "line\nnext"},
      {"K=caf\xE9 \x80", "K", "caf\xE9 \x80"},  // Windows-1252 bytes are text
      {"=empty key", "", "empty key"},
      {"K=", "K", ""},
      {"K\t \v=x", "K", "x"},
  };
  for (const auto& c : cases) {
    const Texts texts = ParseOk(std::string("[LLE_STRINGS]\n") + c.body);
    const auto found = texts.find(c.key);
    ASSERT_NE(found, texts.end()) << c.body;
    EXPECT_EQ(found->second, c.value) << c.body;
  }
}

TEST(StringTableParser, HeaderOnlyHoldsNoEntries) {
  for (const char* text : {"[LLE_STRINGS]", "[LLE_STRINGS]\n", "[LLE_STRINGS]\r\n", "[LLE_STRINGS]\n\n  \n"}) {
    EXPECT_TRUE(ParseOk(text).empty()) << text;
  }
}

TEST(StringTableParser, KeyWithoutValueAtTheEndIsDropped) {
  // Only the end of the text excuses a missing "=". The same key followed by a line end is a bad
  // entry, as in the fault cases below.
  EXPECT_EQ(ParseOk("[LLE_STRINGS]\nA=1\nLAST"), (Texts{{"A", "1"}}));
  EXPECT_EQ(ParseOk("[LLE_STRINGS]\nA=1\nLAST \t"), (Texts{{"A", "1"}}));
}

TEST(StringTableParser, ZeroByteEndsTheText) {
  // The length is given because a string built from the literal alone would stop at the zero byte.
  // 14 bytes of header line, 3 of A=1, the zero and 4 more make 22.
  EXPECT_EQ(ParseOk(std::string("[LLE_STRINGS]\nA=1\0B=2\n", 22)), (Texts{{"A", "1"}}));
}

TEST(StringTableParser, BadHeaders) {
  // The header must be complete, in capitals and at the very first byte; even one blank before it
  // is refused.
  for (const std::string text : {"", "[LLE_STRINGS", "[lle_strings]\nA=1", " [LLE_STRINGS]\n", "A=1\n"}) {
    Texts texts;
    EXPECT_EQ(Parse(text, texts).status, EStatus::BadHeader) << text;
    EXPECT_TRUE(texts.empty());
  }
  Texts texts;
  EXPECT_EQ(ParseStringTable(nullptr, 0, texts).status, EStatus::BadHeader);
}

struct SFaultCase {
  const char* text;
  int line;
  const char* key;
};

TEST(StringTableParser, BadEntriesTellTheirLineAndKey) {
  const SFaultCase cases[] = {
      {"[LLE_STRINGS]\nKEY\nA=1\n", 1, "KEY"},
      {"[LLE_STRINGS]\r\nKEY\r\nA=1\r\n", 2, "KEY"},  // "\r\n" line ends count the header's
      {"[LLE_STRINGS]\nA=1\n\n;note\nKEY x=1\n", 4, "KEY"},
      {"[LLE_STRINGS]\nA=x\\\ny\nBAD\n", 3, "BAD"},
      {"[LLE_STRINGS]\nK;=1\nK :=2", 2, "K"},
      {"[LLE_STRINGS]\nK\n=1", 1, "K"},
  };
  for (const auto& c : cases) {
    Texts texts;
    const SStringTableResult result = Parse(c.text, texts);
    EXPECT_EQ(result.status, EStatus::BadEntry) << c.text;
    EXPECT_EQ(result.line, c.line) << c.text;
    EXPECT_EQ(result.key, c.key) << c.text;
  }
  Texts texts;
  Parse("[LLE_STRINGS]\nA=1\nB=2\nBAD\nC=3\n", texts);
  EXPECT_EQ(texts, (Texts{{"A", "1"}, {"B", "2"}}));  // what came before the fault stays
}

TEST(StringTableParser, EveryTruncationOfAGoodTableStaysInside) {
  const std::string table =
      "[LLE_STRINGS]\r\n; comment\r\nTITLE = The Game\r\nESC=a\\nb\\\\c\\\r\nTAB=\\t;x\r\n\r\nLAST=end\\";
  for (std::size_t size = 0; size <= table.size(); ++size) {
    Texts texts;
    const SStringTableResult result = Parse(table.substr(0, size), texts);
    // The header is 13 bytes long, so sizes 0 to 12 cut into it. From 13 on each cut is a good
    // table, since a half key or a lone backslash at the end is no fault.
    EXPECT_EQ(result.status, size < 13 ? EStatus::BadHeader : EStatus::Ok) << size;
  }
}

TEST(StringTableParser, RandomBytesNeverReadPastTheEnd) {
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 random(20240601);
  const std::string alphabet = "AB=;\\nt \t\r\n\v\x01\xE9\xFF";
  for (int round = 0; round < 20000; ++round) {
    // Of every eight rounds, 0 and 4 go without the header; round 7 has it, followed by bytes of
    // any value instead of the alphabet's.
    std::string text = round % 4 == 0 ? "" : "[LLE_STRINGS]";
    const std::size_t length = random() % 48;
    for (std::size_t i = 0; i < length; ++i) {
      text += round % 8 == 7 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    }
    Texts texts;
    const SStringTableResult result = Parse(text, texts);
    if (result.status == EStatus::BadEntry) {
      EXPECT_GE(result.line, 1);
      EXPECT_EQ(result.key.find('='), std::string::npos);
    }
  }
}

}  // namespace
