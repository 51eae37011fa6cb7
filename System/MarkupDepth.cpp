/*
 * Measures nesting in a single pass with a counter instead of recursion, so even an extremely deep
 * text cannot exhaust the stack here. Neither function validates: malformed text still yields a
 * number, and refusing it is left to the caller.
 */
#include "System/MarkupDepth.h"

#include <algorithm>

namespace ORN {
namespace System {
namespace {

// Near the end of the text compare sees only what is left, which then differs from the prefix. The
// position must not lie past the end, or compare throws.
bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.compare(at, prefix.size(), prefix) == 0;
}

// The position just past the first `end` from `at`, or the end of the text.
std::size_t SkipPast(std::string_view text, std::size_t at, std::string_view end) {
  const std::size_t found = text.find(end, at);
  return found == std::string_view::npos ? text.size() : found + end.size();
}

}  // namespace

int JsonDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Brackets are not matched by kind, and a stray closing one never takes the depth below
      // zero. {"a":[1,"]"]} gives 2.
      --depth;
    }
  }
  return deepest;
}

int XmlDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
    } else if (StartsWith(text, i, "<!--")) {
      // Comments and CDATA are tested before the plain "<!" because they begin with it too, and a
      // ">" inside them would end the skip early.
      i = SkipPast(text, i + 4, "-->");
    } else if (StartsWith(text, i, "<![CDATA[")) {
      i = SkipPast(text, i + 9, "]]>");
    } else if (StartsWith(text, i, "<?")) {
      i = SkipPast(text, i + 2, "?>");
    } else if (StartsWith(text, i, "<!")) {
      i = SkipPast(text, i + 2, ">");
    } else if (StartsWith(text, i, "</")) {
      if (depth > 0) --depth;
      i = SkipPast(text, i + 2, ">");
    } else {
      // An opening tag, to its ">" outside quoted values; "/>" closes it at once.
      char quote = 0;
      // Tracking quotes keeps the ">" in <a t="x>y"> from ending the tag.
      std::size_t j = i + 1;
      for (; j < text.size(); ++j) {
        const char c = text[j];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      // An unterminated tag leaves j at the end of the text; it counts as an opening tag and the
      // outer loop then stops.
      const bool selfClosing = j < text.size() && text[j - 1] == '/';
      if (!selfClosing) deepest = std::max(deepest, ++depth);
      i = j + 1;
    }
  }
  return deepest;
}

}  // namespace System
}  // namespace ORN
