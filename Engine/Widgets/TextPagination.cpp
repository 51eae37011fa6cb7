// Long texts cut into pages of a box: sentences kept together where they fit, lines
// filled word by word.

#include <cmath>

#include "Engine/Widgets/TextObject.h"
#include "Font/Font.h"
#include "Font/FontStateGuard.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"

namespace ORN {
namespace {

constexpr const char* kIndent = "    ";

std::string Join(const std::vector<std::string>& pieces, std::size_t from = 0) {
  std::string joined;
  for (std::size_t i = from; i < pieces.size(); ++i) {
    if (i > from) joined += ' ';
    joined += pieces[i];
  }
  return joined;
}

// The sentences of a text: each ends with its ".", "!", "?" or "..." (the white space
// after it begins the next one); a piece that begins with "^" (a title's tie) stays with
// the one before.
std::vector<std::string> Sentences(const std::string& text) {
  static const std::vector<std::string> kDelimiters = {".", "!", "?", "..."};
  static const std::vector<std::string> kJoiners = {"^"};
  return SplitStringByDelimiters(text, kDelimiters, kJoiners);
}

// The longest start of the word (at least one character) that fits where a word must fit:
// with the space before it, narrower than the width.
std::size_t FittingPart(const CFont& font, const std::string& word, float width) {
  std::size_t length = 1;
  while (length < word.size() && font.GetStringWidth(" " + word.substr(0, length + 1), true) < width) ++length;
  return length;
}

}  // namespace

std::vector<std::string> CTextObject::SplitIntoPages(const std::string& text, float width, float height) const {
  std::vector<std::string> pages;
  CFont* font = FontForMeasuring();
  if (!font || text.empty()) return pages;
  const CFontStateGuard guard(*font);
  SetMeasuringState(*font);
  const float lineHeight = font->GetHeight() * font->GetScale();
  const float step = std::fabs(font->GetLineSpacing() * lineHeight);
  const auto fits = [font, width](const std::string& line) { return font->GetStringWidth(line, true) < width; };

  std::vector<std::string> words = SplitString(text, " ");
  const std::size_t indent = text.find_first_not_of(' ');
  words.front().insert(0, indent == std::string::npos ? text.size() : indent, ' ');

  std::vector<std::string> lines;
  std::string current;
  std::size_t reportedWord = words.size();
  for (std::size_t i = 0; i < words.size();) {
    const std::size_t first = i;
    while (i < words.size() && fits(current + " " + words[i])) {
      if (!current.empty()) current += ' ';
      current += words[i++];
    }
    if (i == first) {
      // The word does not fit a line even alone: it is cut, each part on a line of its own.
      if (reportedWord != i) ORN_ASSERT(!current.empty(), "");
      reportedWord = i;
      const std::size_t part = FittingPart(*font, words[i], width);
      current = words[i].substr(0, part);
      words[i].erase(0, part);
      if (words[i].empty()) ++i;
    }
    // Only the empty piece after a trailing space was left: it makes no line.
    if (current.empty()) continue;
    if (!lines.empty() && static_cast<float>(lines.size()) * step + lineHeight > height) {
      pages.push_back(Join(lines));
      lines.clear();
    }
    lines.push_back(current);
    current.clear();
  }
  if (!lines.empty()) pages.push_back(Join(lines));
  return pages;
}

std::vector<std::string> CTextObject::ExplodeText(const std::string& text, float width, float height,
                                                  bool indent) const {
  std::vector<std::string> result;
  if (text.empty() || !FontForMeasuring()) return result;
  std::vector<std::string> sentences = Sentences(PrepareText(text));
  if (sentences.empty()) return result;
  if (indent) sentences.front().insert(0, kIndent);

  std::string page;
  for (std::size_t k = 0; k < sentences.size();) {
    std::string& sentence = sentences[k];
    const std::vector<std::string> pages = SplitIntoPages(page + sentence, width, height);
    if (pages.size() <= 1) {
      page += sentence;
      ++k;
    } else if (page.empty()) {
      // The sentence alone is longer than a page: its full pages go out, its last page
      // starts the next one.
      result.insert(result.end(), pages.begin(), pages.end() - 1);
      page = pages.back();
      ++k;
    } else {
      // The sentence starts a fresh page.
      result.push_back(page);
      page.clear();
      if (!sentence.empty() && sentence.front() == ' ') sentence.erase(0, 1);
      if (indent) sentence.insert(0, kIndent);
    }
  }
  if (!page.empty()) {
    const std::vector<std::string> pages = SplitIntoPages(page, width, height);
    result.insert(result.end(), pages.begin(), pages.end());
  }
  return result;
}

}  // namespace ORN
