/*
 * Reads one line of a font description into a lleFontLine, choosing the reader by the word the
 * line starts with. The readers walk a position through the line and set the kind only once
 * everything needed has been read. A line that fails halfway may therefore carry some filled
 * fields, but its kind is still Ignored, so callers must look at the kind first.
 */
#include "lle/lleFontDescription.h"

#include <climits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An optionally signed decimal integer after optional blanks; false without digits or when
// the number does not fit an int.
bool ReadInt(std::string_view text, std::size_t& pos, int& value) {
  SkipBlanks(text, pos);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const std::size_t start = pos;
  long long magnitude = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    magnitude = magnitude * 10 + (text[pos] - '0');
    // Stops before the sum can overflow. One more than INT_MAX is let through for the sake of the
    // lowest int: "-2147483648" is accepted, while the check after the sign rejects "2147483648".
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    ++pos;
  }
  if (pos == start) return false;
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) return false;
  value = static_cast<int>(signedValue);
  return true;
}

lleFontLine ReadBitmap(std::string_view line) {
  lleFontLine result;
  std::size_t pos = 6;  // after "Bitmap"
  SkipBlanks(line, pos);
  if (pos >= line.size() || line[pos] != '=') return result;
  ++pos;
  SkipBlanks(line, pos);
  // The name ends at the next blank, so it cannot contain one.
  const std::size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  if (pos == start) return result;
  result.kind = lleFontLine::Bitmap;
  result.bitmap = std::string(line.substr(start, pos - start));
  return result;
}

lleFontLine ReadChar(std::string_view line) {
  lleFontLine result;
  std::size_t pos = line.find('=');
  if (pos == std::string_view::npos) return result;
  ++pos;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos >= line.size()) return result;

  if (line[pos] == '"') {
    // A quoted character; the double quote itself is written as three double quotes.
    if (pos + 2 >= line.size() || line[pos + 2] != '"') return result;
    result.code = static_cast<unsigned char>(line[pos + 1]);
    pos += 3;
  } else {
    int code = 0;
    const std::size_t start = pos;
    for (int digit; pos < line.size() && (digit = HexDigit(line[pos])) >= 0; ++pos) {
      code = code * 16 + digit;
      // "41" gives 4 * 16 + 1 = 65, the code of "A"; "100" reaches 256 and the line is ignored.
      // Checking at each digit also keeps a long run of digits from overflowing.
      if (code > 255) return result;
    }
    if (pos == start) return result;
    result.code = static_cast<unsigned char>(code);
  }

  // The order here is the order of the numbers in the line. Each must follow a comma, and text
  // after the sixth is not looked at.
  int* const numbers[] = {&result.x,      &result.y,          &result.width,
                          &result.height, &result.spaceBefore, &result.spaceAfter};
  for (int* number : numbers) {
    SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != ',') return result;
    ++pos;
    if (!ReadInt(line, pos, *number)) return result;
  }
  result.kind = lleFontLine::Char;
  return result;
}

}  // namespace

lleFontLine lleReadFontLine(std::string_view line) {
  if (StartsWith(line, "Bitmap")) return ReadBitmap(line);
  if (StartsWith(line, "Char")) return ReadChar(line);
  return lleFontLine();
}
