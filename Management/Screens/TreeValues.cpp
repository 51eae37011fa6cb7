/*
 * Formats floats as tree leaf texts and parses numbers and flags from them, with the classic
 * locale set on each stream so that a user's decimal comma cannot get in. The parsers share
 * ParseWhole, which refuses leftovers: "12 " gives 12, "12x" gives nothing.
 */
#include "Management/Screens/TreeValues.h"

#include <locale>
#include <sstream>

namespace ORN {
namespace {

// Reads the whole text as one value; spaces around it are allowed.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  T value{};
  in >> value;
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;
  return value;
}

// Stream extraction accepts a minus for unsigned types and wraps "-1" to 4294967295, so
// ParseTreeUInt32 asks here first.
bool StartsWithMinus(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n\r\f\v");
  return first != std::string::npos && text[first] == '-';
}

}  // namespace

std::string FormatTreeFloat(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(7);
  out << value;
  return out.str();
}

std::optional<float> ParseTreeFloat(const std::string& text) { return ParseWhole<float>(text); }

std::optional<std::int32_t> ParseTreeInt32(const std::string& text) { return ParseWhole<std::int32_t>(text); }

std::optional<std::uint32_t> ParseTreeUInt32(const std::string& text) {
  if (StartsWithMinus(text)) return std::nullopt;
  return ParseWhole<std::uint32_t>(text);
}

std::optional<bool> ParseTreeBool(const std::string& text) {
  // Numbers go first: "2" converts but is no flag and ends here, while "true" fails as an int and
  // goes on to boolalpha.
  if (const auto number = ParseWhole<int>(text)) {
    if (*number == 0 || *number == 1) return *number == 1;
    return std::nullopt;
  }
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  bool value = false;
  in >> std::boolalpha >> value;
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;
  return value;
}

}  // namespace ORN
