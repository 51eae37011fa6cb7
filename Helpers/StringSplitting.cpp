/*
 * Counts lines and cuts text at delimiters in two ways. SplitString drops the delimiters, while
 * SplitStringByDelimiters keeps each one at the end of its piece and may then glue pieces together
 * again.
 */
#include <algorithm>

#include "Helpers/StringUtilities.h"

namespace ORN {

int GetLineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  if (text.empty() || delimiter.empty()) return pieces;
  std::size_t pos = 0;
  for (std::size_t found = text.find(delimiter, pos); found != std::string::npos;
       found = text.find(delimiter, pos)) {
    // With ",", the text "a,b,,c" gives "a", "b", "c": at the second of the adjacent commas found
    // equals pos, so nothing is added.
    if (found > pos) pieces.push_back(text.substr(pos, found - pos));
    // With "--", the text "a--b" gives "a" and "-b".
    pos = found + 1;
  }
  // pos is at most the text's size, so substr can't throw; "a," ends with an empty piece.
  pieces.push_back(text.substr(pos));
  return pieces;
}

namespace {

// The earliest delimiter at or after pos; at one place the longest, then the first listed.
bool FindDelimiter(const std::string& text, std::size_t pos, const std::vector<std::string>& delimiters,
                   std::size_t* at, std::size_t* length) {
  bool found = false;
  for (const std::string& delimiter : delimiters) {
    // An empty delimiter would match at pos with length 0, and the caller's loop would never
    // advance.
    if (delimiter.empty()) continue;
    const std::size_t place = text.find(delimiter, pos);
    if (place == std::string::npos) continue;
    if (!found || place < *at || (place == *at && delimiter.size() > *length)) {
      *at = place;
      *length = delimiter.size();
      found = true;
    }
  }
  return found;
}

bool StartsWithAny(const std::string& piece, const std::vector<std::string>& prefixes) {
  // An empty prefix matches every piece.
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&piece](const std::string& prefix) { return piece.compare(0, prefix.size(), prefix) == 0; });
}

}  // namespace

std::vector<std::string> SplitStringByDelimiters(const std::string& text, const std::vector<std::string>& delimiters,
                                                 const std::vector<std::string>& attach) {
  std::vector<std::string> pieces;
  if (text.empty() || delimiters.empty()) return pieces;
  std::size_t pos = 0;
  std::size_t at = 0;
  std::size_t length = 0;
  bool any = false;
  while (FindDelimiter(text, pos, delimiters, &at, &length)) {
    // With ";", the text "a;b;c" gives "a;", "b;" and, after the loop, "c".
    pieces.push_back(text.substr(pos, at + length - pos));
    pos = at + length;
    any = true;
  }
  if (!any) {
    pieces.push_back(text);
  } else if (pos < text.size()) {
    pieces.push_back(text.substr(pos));
  }
  if (!attach.empty()) {
    // Going backwards lets joins chain: with "+" attached, "x", "+y", "+z" becomes "x", "+y+z" and
    // then "x+y+z". The first piece has nothing before it, so it is not tested.
    for (std::size_t i = pieces.size(); i-- > 1;) {
      if (!StartsWithAny(pieces[i], attach)) continue;
      pieces[i - 1] += pieces[i];
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return pieces;
}

}  // namespace ORN
