/*
 * Converts between the text of the console's files and lists of lines, and keeps a history within
 * its limits. Both readers start from SplitConsoleFileLines, so line ends are treated alike for
 * command files and the history. The two trimming functions drop the oldest entries and share
 * PositionAfterCut, which holds the recalled position at the same distance from the newest entry.
 * FormatConsoleHistory and LineSize must agree byte for byte, since the fit to a bound is computed
 * without building the text.
 */
#include "Engine/Console/ConsoleHistoryText.h"

#include <iterator>
#include <limits>
#include <utility>

namespace ORN {
namespace {

// Blanks around the number are allowed; a sign, an inner blank or an empty line gives false, with
// the output untouched.
bool ParsePosition(const std::string& line, unsigned* position) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = line.find_last_not_of(" \t");
  unsigned long long value = 0;
  for (std::size_t i = first; i <= last; ++i) {
    const char c = line[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Tested after every digit, so the wider value cannot overflow however long the line is:
    // 4294967296 is refused at its last digit where unsigned has 32 bits.
    if (value > std::numeric_limits<unsigned>::max()) return false;
  }
  *position = static_cast<unsigned>(value);
  return true;
}

// The bytes an entry takes in the file, with its line end.
std::size_t LineSize(const std::string& entry) {
  return entry.size() + (!entry.empty() && entry.back() == '\r' ? 2 : 1);
}

// The position of a history cut to `length` entries, `distance` entries from its end.
unsigned PositionAfterCut(std::size_t length, std::size_t distance) {
  // With 100 entries kept, distance 30 gives position 70; distance 150 pointed at a dropped entry
  // and gives 100, nothing recalled.
  return static_cast<unsigned>(distance >= length ? length : length - distance);
}

}  // namespace

std::vector<std::string> SplitConsoleFileLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    // Takes one CR at most, and the test against the line's start keeps an empty line from looking
    // at the byte before it.
    if (end > at && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(at, end - at));
    at = next;
  }
  return lines;
}

std::vector<std::string> ReadConsoleCommands(const std::string& text) {
  std::vector<std::string> commands;
  for (std::string& line : SplitConsoleFileLines(text)) {
    // Only a semicolon in the first column makes a comment; a line of blanks counts as a command.
    if (!line.empty() && line[0] != ';') commands.push_back(std::move(line));
  }
  return commands;
}

bool ParseConsoleHistory(const std::string& text, SConsoleHistory* history) {
  std::vector<std::string> lines = SplitConsoleFileLines(text);
  unsigned position = 0;
  if (lines.empty() || !ParsePosition(lines.front(), &position)) return false;
  SConsoleHistory read;
  read.entries.assign(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
  read.position = position;
  // "7" followed by two entries gives position 2.
  if (read.position > read.entries.size()) read.position = static_cast<unsigned>(read.entries.size());
  *history = std::move(read);
  return true;
}

std::string FormatConsoleHistory(const SConsoleHistory& history) {
  std::string text = std::to_string(history.position) + "\n";
  for (const std::string& entry : history.entries) {
    text += entry;
    // The reader takes a line's last CR for part of its end: an entry that ends in one
    // keeps it behind a CR LF.
    if (!entry.empty() && entry.back() == '\r') text += '\r';
    text += '\n';
  }
  return text;
}

void CutConsoleHistory(SConsoleHistory* history) {
  const std::size_t length = history->entries.size();
  if (length <= kConsoleHistoryMaxEntries) return;
  // 201 entries at position 150 are 51 from the end, which becomes position 49 of the 100 kept.
  const std::size_t distance = length > history->position ? length - history->position : 0;
  history->entries.erase(history->entries.begin(),
                         history->entries.begin() + static_cast<std::ptrdiff_t>(length - kConsoleHistoryKeptEntries));
  history->position = PositionAfterCut(kConsoleHistoryKeptEntries, distance);
}

void FitConsoleHistory(SConsoleHistory* history, std::size_t bound) {
  std::vector<std::string>& entries = history->entries;
  const std::size_t length = entries.size();
  const std::size_t distance = length > history->position ? length - history->position : 0;
  std::size_t entriesSize = 0;
  for (const std::string& entry : entries) entriesSize += LineSize(entry);
  std::size_t dropped = 0;
  // The text: the position's line, then the entries kept.
  const auto size = [&] {
    return std::to_string(PositionAfterCut(length - dropped, distance)).size() + 1 + entriesSize;
  };
  while (dropped < length && size() > bound) entriesSize -= LineSize(entries[dropped++]);
  if (dropped == 0) return;
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(dropped));
  history->position = PositionAfterCut(entries.size(), distance);
}

}  // namespace ORN
