// The text rule of "SetText": tabs and the titles that stay with the name after them.

#include <array>
#include <cstring>

#include "Engine/Widgets/TextObject.h"

namespace ORN {
namespace {

constexpr const char* kTab = "    ";

// Windows-1252 capitals: A-Z, Š, Œ, Ž, Ÿ and À-Þ without the multiplication sign.
bool IsCapital(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F) return true;
  return c >= 0xC0 && c <= 0xDE && c != 0xD7;
}

// Windows-1252 small letters: a-z, ƒ, š, œ, ž, ª, µ, º and ß-ÿ without the division sign.
bool IsSmall(unsigned char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  return c >= 0xDF && c != 0xF7;
}

bool IsWordCharacter(unsigned char c) { return IsCapital(c) || IsSmall(c) || (c >= '0' && c <= '9') || c == '_'; }

// White space inside a line: a line break is never tied over.
bool IsSpaceInLine(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The length of the title ("Mr", "Ms" or "Mrs") starting at pos and followed by its full
// stop, or 0.
std::size_t TitleAt(const std::string& text, std::size_t pos) {
  static const std::array<const char*, 3> kTitles = {"Mr", "Ms", "Mrs"};
  for (const char* title : kTitles) {
    const std::size_t length = std::strlen(title);
    if (text.compare(pos, length, title) == 0 && pos + length < text.size() && text[pos + length] == '.') {
      return length;
    }
  }
  return 0;
}

}  // namespace

std::string CTextObject::PrepareText(const std::string& text) {
  std::string prepared;
  prepared.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      prepared += kTab;
    } else {
      prepared += c;
    }
  }

  // A title begins a word, ends with its full stop, and one space separates it from a
  // capital letter: that space becomes "^", so the title neither ends a sentence nor is
  // parted from the name. The scan goes on after the capital.
  for (std::size_t pos = 0; pos < prepared.size(); ++pos) {
    if (pos > 0 && IsWordCharacter(static_cast<unsigned char>(prepared[pos - 1]))) continue;
    const std::size_t length = TitleAt(prepared, pos);
    if (length == 0) continue;
    const std::size_t space = pos + length + 1;
    if (space + 1 >= prepared.size()) break;
    if (!IsSpaceInLine(prepared[space]) || !IsCapital(static_cast<unsigned char>(prepared[space + 1]))) continue;
    prepared[space] = '^';
    pos = space + 1;
  }
  return prepared;
}

}  // namespace ORN
