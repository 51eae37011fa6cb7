#pragma once
// The text of the console's files. The history file holds the history position on the
// first line, then one entry a line, oldest first, every line ended by "\n". A command
// file holds one command a line; empty lines and comments (lines beginning with ";") are
// skipped.

#include <string>
#include <vector>

namespace ORN {

struct SConsoleHistory {
  // An index into the entries; their number when no entry is recalled.
  unsigned position = 0;
  std::vector<std::string> entries;
};

// The lines of a file the console reads, each up to its "\n" (the last one also without
// it), without a final "\r" (a file written in text mode on another system).
std::vector<std::string> SplitConsoleFileLines(const std::string& text);

// The commands of a command file, in order: its lines that are neither empty nor comments,
// untrimmed.
std::vector<std::string> ReadConsoleCommands(const std::string& text);

// Reads the text within its length. Lines may also end in "\r\n". False, with nothing
// taken, when the first line is not a decimal number. A position beyond the entries read
// is brought back to their number.
bool ParseConsoleHistory(const std::string& text, SConsoleHistory* history);

// The file's text for the history; an entry that ends in "\r" is ended by "\r\n", so
// that it reads back whole.
std::string FormatConsoleHistory(const SConsoleHistory& history);

// A history that grew past kMaxEntries keeps its last kKeptEntries; the position keeps its
// distance from the end, or becomes the new length when that distance reaches it.
void CutConsoleHistory(SConsoleHistory* history);

// A history whose text would hold more than `bound` bytes loses its oldest entries until
// the text fits (none may be left), so that the file it is saved to always reads back; the
// position follows as in CutConsoleHistory.
void FitConsoleHistory(SConsoleHistory* history, std::size_t bound);

constexpr std::size_t kConsoleHistoryMaxEntries = 200;
constexpr std::size_t kConsoleHistoryKeptEntries = 100;

}  // namespace ORN
