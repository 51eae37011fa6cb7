/*
 * Turns a property tree into JSON text and back. Writing recurses through the tree and appends to
 * one string; reading is a recursive-descent parser that moves a single position forward through
 * the text. Both directions build their result in a local and swap it into the caller's output
 * only on success, so a failed call leaves that output as it was. Value types are not kept: a
 * number or a word such as true is read as its text, and would be written back in quotes.
 */
#include "Management/Screens/JsonText.h"

#include <boost/property_tree/ptree.hpp>
#include <cstdint>

#include "System/TextEncoding.h"

namespace ORN {
namespace {

// Deeper documents are refused rather than risking the stack; saved data is a handful of
// levels deep.
constexpr int kMaxDepth = 200;

void AppendEscaped(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte such as 0xE9 could be negative, and both
    // the range test and the table index would go wrong.
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      case 8: out += "\\b"; break;
      case 10: out += "\\n"; break;
      case 12: out += "\\f"; break;
      case 13: out += "\\r"; break;
      default:
        if (byte < 0x20 || byte >= 0x80) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        } else {
          out += c;
        }
    }
  }
}

void AppendString(std::string& out, const std::string& text) {
  out += '"';
  AppendEscaped(out, text);
  out += '"';
}

// A node counts as an array when it has children and none of them has a name; one named child
// makes it an object.
bool IsArray(const JsonTree& node) {
  for (const auto& child : node) {
    if (!child.first.empty()) return false;
  }
  return !node.empty();
}

// Writes one node and, by recursion, its children. On failure `out` holds a partial text, which
// SerializeJsonText throws away.
bool AppendNode(std::string& out, const JsonTree& node, int depth, std::string* error) {
  // A childless node below the root is a string, even an empty one, so an empty object or array
  // that was read comes out as "". An empty root passes on and becomes {}.
  if (depth > 0 && node.empty()) {
    AppendString(out, node.data());
    return true;
  }
  if (!node.data().empty()) {
    *error = depth == 0 ? "the root holds a value" : "a node holds both a value and children";
    return false;
  }
  if (depth >= kMaxDepth) {
    *error = "the tree is nested too deeply";
    return false;
  }
  // The root is written with braces even when its children have no names.
  const bool array = depth > 0 && IsArray(node);
  out += array ? '[' : '{';
  bool first = true;
  for (const auto& child : node) {
    if (!first) out += ',';
    first = false;
    if (!array) {
      AppendString(out, child.first);
      out += ':';
    }
    if (!AppendNode(out, child.second, depth + 1, error)) return false;
  }
  if (array) {
    // The padding is part of the checksummed text. An array directly under the root has depth 1
    // and gets four spaces: {"A":["x","y"    ]}.
    out.append(static_cast<std::size_t>(4 * depth), ' ');
    out += ']';
  } else {
    out += '}';
  }
  return true;
}

class CParser {
 public:
  // Keeps a reference to the text, which must outlive the parser. The position is not reset, so
  // each parser serves for one document.
  explicit CParser(const std::string& text) : text_(text) {}

  bool Parse(JsonTree* tree, std::string* error) {
    // A byte-order mark before the document is allowed.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
    SkipSpace();
    JsonTree result;
    if (!ParseValue(result, 0)) return Fail(error);
    SkipSpace();
    // The position now stands after one complete value; only white space may follow it.
    if (pos_ != text_.size()) {
      message_ = "garbage after data";
      return Fail(error);
    }
    tree->swap(result);
    return true;
  }

 private:
  // Builds the message from the line the position has reached: one plus the number of line feeds
  // before it.
  bool Fail(std::string* error) {
    int line = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n' ? 1 : 0;
    *error = "(" + std::to_string(line) + "): " + message_;
    return false;
  }
  bool Error(const char* message) {
    message_ = message;
    return false;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Gives a zero byte at the end of the text, so callers can compare the next character without a
  // bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipSpace() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool Expect(char c, const char* message) {
    SkipSpace();
    if (Peek() != c) return Error(message);
    ++pos_;
    return true;
  }

  // Expects white space to be skipped already and the node to be fresh, since strings are appended
  // to its data. Whatever starts no other kind of value goes to ParseNumber, which reports
  // "expected value" when it is no number either.
  bool ParseValue(JsonTree& node, int depth) {
    if (AtEnd()) return Error("unexpected end of input");
    switch (Peek()) {
      case '{': return ParseObject(node, depth);
      case '[': return ParseArray(node, depth);
      case '"': return ParseString(&node.data());
      case 't': return ParseWord("true", node);
      case 'f': return ParseWord("false", node);
      case 'n': return ParseWord("null", node);
      default: return ParseNumber(node);
    }
  }

  bool ParseObject(JsonTree& node, int depth) {
    if (depth >= kMaxDepth) return Error("nesting too deep");
    ++pos_;
    SkipSpace();
    if (Peek() == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') return Error("expected key string");
      std::string key;
      if (!ParseString(&key)) return false;
      if (!Expect(':', "expected ':'")) return false;
      SkipSpace();
      // A repeated key adds another child instead of replacing the first, and the children keep
      // the order of the text.
      JsonTree& child = node.push_back(std::make_pair(key, JsonTree()))->second;
      if (!ParseValue(child, depth + 1)) return false;
      SkipSpace();
      if (Peek() == ',') {
        // After a comma another key is required, so {"a":1,} fails with "expected key string".
        ++pos_;
        continue;
      }
      return Expect('}', "expected ',' or '}'");
    }
  }

  bool ParseArray(JsonTree& node, int depth) {
    if (depth >= kMaxDepth) return Error("nesting too deep");
    ++pos_;
    SkipSpace();
    if (Peek() == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      // The empty name marks an array element; IsArray recognises arrays by it when writing.
      JsonTree& child = node.push_back(std::make_pair(std::string(), JsonTree()))->second;
      if (!ParseValue(child, depth + 1)) return false;
      SkipSpace();
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      return Expect(']', "expected ',' or ']'");
    }
  }

  bool ParseWord(const char* word, JsonTree& node) {
    const std::string expected(word);
    // The comparison is cut short at the end of the text, so "tru" does not match. What follows
    // the word is left to the caller: in "truex" the x fails its next check.
    if (text_.compare(pos_, expected.size(), expected) != 0) return Error("expected value");
    pos_ += expected.size();
    node.data() = expected;
    return true;
  }

  bool ReadDigits() {
    const std::size_t start = pos_;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

  // Checks the form of the number but never converts it; "1.50" stays "1.50", with no rounding.
  bool ParseNumber(JsonTree& node) {
    const std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (Peek() == '0') {
      // A leading zero stands alone: of "012" only the 0 is taken, and the caller then stops at
      // the 1.
      ++pos_;
    } else if (!ReadDigits()) {
      return Error(pos_ == start ? "expected value" : "expected digits after '-'");
    }
    if (Peek() == '.') {
      ++pos_;
      if (!ReadDigits()) return Error("expected digits after '.'");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!ReadDigits()) return Error("expected digits in the exponent");
    }
    node.data() = text_.substr(start, pos_ - start);
    return true;
  }

  bool ReadHex4(std::uint32_t* value) {
    // The position never passes the end of the text, so this subtraction cannot wrap.
    if (text_.size() - pos_ < 4) return Error("invalid escape sequence");
    std::uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      result <<= 4;
      if (c >= '0' && c <= '9') {
        result |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        result |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        result |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return Error("invalid escape sequence");
      }
    }
    *value = result;
    return true;
  }

  // The byte that a \u escape stands for; the pos_ is just after "\u".
  bool ParseUnicodeEscape(std::string* out) {
    std::uint32_t code = 0;
    if (!ReadHex4(&code)) return false;
    if (code >= 0xD800 && code < 0xDC00 && text_.compare(pos_, 2, "\\u") == 0) {
      const std::size_t mark = pos_;
      pos_ += 2;
      std::uint32_t low = 0;
      if (!ReadHex4(&low)) return false;
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      } else {
        pos_ = mark;  // a lone high surrogate; the next escape stands alone
      }
    }
    if (code < 0x100) {
      *out += static_cast<char>(code);
    } else {
      const unsigned char byte = System::CodePointToCp1252(static_cast<char32_t>(code));
      *out += byte != 0 ? static_cast<char>(byte) : '?';
    }
    return true;
  }

  // Appends the decoded string to *out, with the position on the opening quote at the start and
  // just past the closing one on success.
  bool ParseString(std::string* out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (AtEnd()) return Error("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') return true;
      // Raw control bytes are refused inside a string, while raw bytes from 0x80 up are copied as
      // they are.
      if (static_cast<unsigned char>(c) < 0x20) return Error("invalid code sequence");
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (AtEnd()) return Error("unterminated string");
      switch (text_[pos_++]) {
        case '"': *out += '"'; break;
        case '\\': *out += '\\'; break;
        case '/': *out += '/'; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 't': *out += '\t'; break;
        case 'u':
          if (!ParseUnicodeEscape(out)) return false;
          break;
        default: return Error("invalid escape sequence");
      }
    }
  }

  const std::string& text_;
  std::size_t pos_ = 0;
  std::string message_;
};

}  // namespace

bool SerializeJsonText(const JsonTree& tree, std::string* text, std::string* error) {
  std::string out;
  std::string reason;
  if (!AppendNode(out, tree, 0, &reason)) {
    if (error) *error = reason;
    return false;
  }
  // The line feed belongs to the text, so checksums made from this function's output cover it too.
  out += '\n';
  text->swap(out);
  return true;
}

bool ParseJsonText(const std::string& text, JsonTree* tree, std::string* error) {
  std::string reason;
  if (CParser(text).Parse(tree, &reason)) return true;
  if (error) *error = reason;
  return false;
}

}  // namespace ORN
