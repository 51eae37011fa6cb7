/*
 * Turns a string table into map entries in one forward pass. ParseStringTable cuts the text at the
 * first zero byte, checks the header, then loops: skip white space, skip a comment line, or read a
 * key, an equals sign and a value. CReader holds the position and the line count that all its
 * steps share, so each step that passes a line end has to count it for error reports to be right.
 */
#include "Strings/StringTableParser.h"

#include <cstring>

namespace ORN {
namespace {

constexpr char kHeader[] = "[LLE_STRINGS]";
constexpr std::size_t kHeaderSize = sizeof(kHeader) - 1;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

class CReader {
 public:
  CReader(const char* text, std::size_t size) : text_(text), size_(size) {}

  bool AtEnd() const { return at_ >= size_; }
  char Peek() const { return text_[at_]; }
  char Take() { return text_[at_++]; }
  // Compares with what is left instead of adding first, so a large count cannot overflow; it stops
  // at the end of the text.
  void Skip(std::size_t count) { at_ = count < size_ - at_ ? at_ + count : size_; }
  int Line() const { return line_; }
  void NextLine() { ++line_; }

  void SkipSpace() {
    for (; !AtEnd() && IsSpace(Peek()); ++at_) {
      if (Peek() == '\n') ++line_;
    }
  }
  // Spaces, tabs and the other blanks of a line, but not its end.
  void SkipBlanks() {
    while (!AtEnd() && Peek() != '\n' && IsSpace(Peek())) ++at_;
  }
  void SkipLine() {
    while (!AtEnd() && Peek() != '\n') ++at_;
    if (!AtEnd()) {
      ++at_;
      ++line_;
    }
  }
  // Stops before '=' or white space and may return an empty key: "=x" is stored under "".
  std::string ReadKey() {
    const std::size_t begin = at_;
    while (!AtEnd() && Peek() != '=' && !IsSpace(Peek())) ++at_;
    return std::string(text_ + begin, at_ - begin);
  }
  std::string ReadValue() {
    std::string value;
    while (!AtEnd() && Peek() != '\n' && Peek() != '\r') {
      char c = Take();
      // A backslash takes the next character out of its usual role: \n and \t become control
      // characters, any other stands for itself, so "a\\b" gives "a\b". A lone backslash at the
      // end of the text is dropped.
      if (c == '\\') {
        if (AtEnd()) break;
        c = Take();
        if (c == 'n') {
          c = '\n';
        } else if (c == 't') {
          c = '\t';
        } else if (c == '\n') {
          // An escaped line end goes into the value; the lines still count.
          ++line_;
        }
      }
      value += c;
    }
    // A '\r' is left for the next SkipSpace, which also passes and counts the '\n' behind it.
    if (!AtEnd() && Peek() == '\n') {
      ++at_;
      ++line_;
    }
    return value;
  }

 private:
  const char* text_;
  std::size_t size_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

SStringTableResult ParseStringTable(const char* text, std::size_t size,
                                    std::unordered_map<std::string, std::string>& texts) {
  SStringTableResult result;
  if (!text) size = 0;
  if (size > 0) {
    if (const void* zero = std::memchr(text, 0, size)) {
      size = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
    }
  }
  // A null text has size 0 by now, so memcmp is not reached with it.
  if (size < kHeaderSize || std::memcmp(text, kHeader, kHeaderSize) != 0) {
    result.status = SStringTableResult::EStatus::BadHeader;
    return result;
  }
  CReader reader(text, size);
  // The header and the byte after it, unseen: the "\n" or the "\r" of its line end.
  reader.Skip(kHeaderSize + 1);
  for (;;) {
    reader.SkipSpace();
    if (reader.AtEnd()) break;
    if (reader.Peek() == ';') {
      reader.SkipLine();
      continue;
    }
    std::string key = reader.ReadKey();
    reader.SkipBlanks();
    if (reader.AtEnd()) break;  // a key with nothing after it is dropped
    // SkipBlanks stops before the line end, so a key without '=' is reported on its own line.
    if (reader.Peek() != '=') {
      result.status = SStringTableResult::EStatus::BadEntry;
      result.line = reader.Line();
      result.key = std::move(key);
      return result;
    }
    reader.Take();
    texts[std::move(key)] = reader.ReadValue();
  }
  return result;
}

}  // namespace ORN
