// The console's history file text: what a file gives, what is written back, and how a
// long history is cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Console/ConsoleHistoryText.h"

namespace {

using ORN::SConsoleHistory;

std::vector<std::string> Entries(int first, int last) {
  std::vector<std::string> entries;
  for (int i = first; i <= last; ++i) entries.push_back("command " + std::to_string(i));
  return entries;
}

TEST(ConsoleHistoryText, ReadsWhatTheFileHolds) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
    unsigned position;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"as written", "2\nload\nsave\n", true, 2, {"load", "save"}},
      {"a recalled position", "1\nload\nsave\n", true, 1, {"load", "save"}},
      {"lines ended by CR LF", "1\r\nload\r\nsave\r\n", true, 1, {"load", "save"}},
      {"a last line without its end", "0\nload\nsave", true, 0, {"load", "save"}},
      {"an empty line inside", "2\n\nsave\n", true, 2, {"", "save"}},
      {"bytes of every kind", std::string("1\n\xE9t\xE9\0x\n", 8), true, 1, {std::string("\xE9t\xE9\0x", 5)}},
      {"a position beyond the entries", "7\nload\nsave\n", true, 2, {"load", "save"}},
      {"no entries", "0\n", true, 0, {}},
      {"an empty file", "", false, 0, {}},
      {"no number first", "load\nsave\n", false, 0, {}},
      {"a number followed by text", "12abc\nload\n", false, 0, {}},
      {"a negative number", "-1\nload\n", false, 0, {}},
      {"a number too large", "99999999999\nload\n", false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SConsoleHistory history;
    EXPECT_EQ(ORN::ParseConsoleHistory(c.text, &history), c.read);
    EXPECT_EQ(history.position, c.position);
    EXPECT_EQ(history.entries, c.entries);
  }
}

TEST(ConsoleHistoryText, WritesThePositionThenEveryEntry) {
  const SConsoleHistory history{1, {"load", "save all"}};
  const std::string text = ORN::FormatConsoleHistory(history);
  EXPECT_EQ(text, "1\nload\nsave all\n");
  SConsoleHistory read;
  ASSERT_TRUE(ORN::ParseConsoleHistory(text, &read));
  EXPECT_EQ(read.position, history.position);
  EXPECT_EQ(read.entries, history.entries);
}

TEST(ConsoleHistoryText, EveryEntryReadComesBackAfterSaving) {
  // A line ended by CR CR LF holds an entry that ends in CR (a command file may hold one
  // too): written with a bare LF, its CR would be taken for part of the line end.
  const std::string texts[] = {"2\nload\r\r\n\r\r\n", "1\n\r\r\n", "0\n\r\rx\r\r\n"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    SConsoleHistory history;
    ASSERT_TRUE(ORN::ParseConsoleHistory(text, &history));
    SConsoleHistory read;
    ASSERT_TRUE(ORN::ParseConsoleHistory(ORN::FormatConsoleHistory(history), &read));
    EXPECT_EQ(read.position, history.position);
    EXPECT_EQ(read.entries, history.entries);
  }
  EXPECT_EQ(ORN::FormatConsoleHistory({1, {"load\r", "save"}}), "1\nload\r\r\nsave\n");
}

TEST(ConsoleHistoryText, CommandFilesGiveTheirLinesButEmptyOnesAndComments) {
  EXPECT_EQ(ORN::ReadConsoleCommands("; a comment\n\nload one\r\n  save \n;load two\n\r\nx;y\r\r\nquiet"),
            (std::vector<std::string>{"load one", "  save ", "x;y\r", "quiet"}));
  EXPECT_TRUE(ORN::ReadConsoleCommands("").empty());
}

TEST(ConsoleHistoryText, AHistoryPastTwoHundredKeepsItsLastHundred) {
  struct Case {
    int length;
    unsigned position;
    int keptFrom;  // the first entry kept
    unsigned newPosition;
  };
  const Case cases[] = {
      {200, 200, 1, 200},  // not past the limit: nothing cut
      {201, 201, 102, 100},
      {250, 200, 151, 50},   // 50 from the end stays 50 from the end
      {250, 150, 151, 100},  // 100 or more from the end
      {250, 10, 151, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length * 1000 + static_cast<int>(c.position));
    SConsoleHistory history{c.position, Entries(1, c.length)};
    ORN::CutConsoleHistory(&history);
    EXPECT_EQ(history.entries, Entries(c.keptFrom, c.length));
    EXPECT_EQ(history.position, c.newPosition);
  }
}

// The file never holds more than it is read under: the oldest entries give way.
TEST(ConsoleHistoryText, AHistoryFitsTheBoundOfItsFileByItsNewestEntries) {
  // "10\n" then "command 1\n" to "command 10\n": 3 + 9 * 10 + 11 = 104 bytes.
  const std::size_t whole = ORN::FormatConsoleHistory({10, Entries(1, 10)}).size();
  ASSERT_EQ(whole, 104u);
  struct Case {
    const char* what;
    unsigned position;
    std::size_t bound;
    int keptFrom;  // the first entry kept; 11 for none
    unsigned newPosition;
  };
  const Case cases[] = {
      {"exactly at the bound", 10, whole, 1, 10},
      {"one byte over", 10, whole - 1, 2, 9},  // "9\n": the position's line is one byte shorter too
      {"a recalled entry kept", 7, 60, 6, 2},
      {"a recalled entry left out", 2, 60, 6, 5},
      {"room for the position alone", 10, 2, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SConsoleHistory history{c.position, Entries(1, 10)};
    ORN::FitConsoleHistory(&history, c.bound);
    EXPECT_EQ(history.entries, Entries(c.keptFrom, 10));
    EXPECT_EQ(history.position, c.newPosition);
    EXPECT_LE(ORN::FormatConsoleHistory(history).size(), c.bound);
  }
  // An entry that ends in CR takes two bytes of line end.
  SConsoleHistory history{0, {"a\r", "b"}};
  ORN::FitConsoleHistory(&history, 6);
  EXPECT_EQ(history.entries, (std::vector<std::string>{"b"}));
}

}  // namespace
