// The JSON text of player data: the exact compact text the writer must produce, and the
// reader that keeps 8-bit bytes as bytes.

#include <gtest/gtest.h>

#include <boost/property_tree/ptree.hpp>

#include "Management/Screens/JsonText.h"

namespace {

using ORN::JsonTree;

JsonTree Leaf(const std::string& value) { return JsonTree(value); }

// Adds children with push_back, which keeps repeated keys in order and takes a key literally. The
// tree's put would split a key at its dots and overwrite an existing child.
JsonTree Node(std::initializer_list<std::pair<std::string, JsonTree>> children) {
  JsonTree node;
  for (const auto& child : children) node.push_back(child);
  return node;
}

// Checks with EXPECT because the ASSERT macros return without a value and cannot be used here.
// After a failure the test goes on with the empty text.
std::string Text(const JsonTree& tree) {
  std::string text;
  std::string error;
  EXPECT_TRUE(ORN::SerializeJsonText(tree, &text, &error)) << error;
  return text;
}

JsonTree Parse(const std::string& text) {
  JsonTree tree;
  std::string error;
  EXPECT_TRUE(ORN::ParseJsonText(text, &tree, &error)) << text << ": " << error;
  return tree;
}

TEST(JsonText, WritesTheExactCompactText) {
  // Below the root, a node whose children all have empty keys becomes an array; one named key
  // among them makes it an object. The closing bracket follows four spaces for each level of
  // depth. A node with neither value nor children is an empty string as a member but an empty
  // object as the root.
  const struct {
    const char* what;
    JsonTree tree;
    std::string text;
  } cases[] = {
      {"empty root", JsonTree(), "{}\n"},
      {"leaf and object", Node({{"a", Leaf("b")}, {"o", Node({{"k", Leaf("")}})}}), R"({"a":"b","o":{"k":""}})" "\n"},
      {"array at depth 1 closes after four spaces",
       Node({{"State", Node({{"", Leaf("x")}, {"", Leaf("y")}})}}), "{\"State\":[\"x\",\"y\"    ]}\n"},
      {"array at depth 2 closes after eight spaces",
       Node({{"A", Node({{"B", Node({{"", Leaf("x")}})}})}}), "{\"A\":{\"B\":[\"x\"        ]}}\n"},
      {"objects inside an array", Node({{"S", Node({{"", Node({{"k", Leaf("v")}})}})}}),
       "{\"S\":[{\"k\":\"v\"}    ]}\n"},
      {"an empty key among others is an object member", Node({{"o", Node({{"", Leaf("v")}, {"k", Leaf("w")}})}}),
       R"({"o":{"":"v","k":"w"}})" "\n"},
      {"the root is always an object", Node({{"", Leaf("a")}, {"", Leaf("b")}}), R"({"":"a","":"b"})" "\n"},
      {"repeated keys stay in order", Node({{"k", Leaf("1")}, {"k", Leaf("2")}}), R"({"k":"1","k":"2"})" "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.tree), c.text) << c.what;
}

TEST(JsonText, EscapesEveryByteOutsidePrintableAscii) {
  // The null byte is added as a string of its own, because the conversion from a plain literal
  // would stop at it.
  const std::string value = std::string("q\"b\\s/") + "\b\n\f\r\t" + std::string(1, '\0') + "\x1F\x7F\x80\xE9\xFF~";
  const std::string escaped = R"(q\"b\\s\/\b\n\f\r\u0009\u0000\u001F)" "\x7F" R"(\u0080\u00E9\u00FF~)";
  EXPECT_EQ(Text(Node({{value, Leaf(value)}})), "{\"" + escaped + "\":\"" + escaped + "\"}\n");
}

TEST(JsonText, RefusesTreesItCannotWrite) {
  JsonTree mixed = Node({{"a", Node({{"b", Leaf("c")}})}});
  // Gives a node that already has a child a value as well, something a property tree can hold but
  // JSON cannot express.
  mixed.get_child("a").data() = "value";
  std::string text = "untouched";
  std::string error;
  EXPECT_FALSE(ORN::SerializeJsonText(mixed, &text, &error));
  EXPECT_EQ(error, "a node holds both a value and children");
  EXPECT_EQ(text, "untouched");
  // The root is written as an object, so there is no place for a value of its own.
  EXPECT_FALSE(ORN::SerializeJsonText(Leaf("root value"), &text, &error));
}

// A leading UTF-8 byte order mark is skipped. Numbers, booleans and null become leaves with their
// text unchanged, so -2.5e+3 is not evaluated, and an empty object gives the same tree as an empty
// string.
TEST(JsonText, ReadsDocumentsIntoTrees) {
  // Spacing and line breaks do not count.
  EXPECT_EQ(Parse("\xEF\xBB\xBF {\r\n  \"a\" : [ 1, -2.5e+3, true, false, null ],\n  \"b\" : { } , \"a\":\"x\"\n}\n"),
            Node({{"a", Node({{"", Leaf("1")}, {"", Leaf("-2.5e+3")}, {"", Leaf("true")}, {"", Leaf("false")},
                              {"", Leaf("null")}})},
                  {"b", JsonTree()},
                  {"a", Leaf("x")}}));
  const struct {
    const char* text;
    std::string value;
  } strings[] = {
      {R"("\u00e9\u00C9")", "\xE9\xC9"},        // escapes below 256 are bytes
      {"\"\xE9\xD0\"", "\xE9\xD0"},             // raw 8-bit bytes stay as they are
      {R"("\u20AC\u0152")", "\x80\x8C"},        // Windows-1252 characters above 255
      {R"("\u0410\uD83D\uDE00\uDC00")", "???"},  // characters it has not, pairs and lone halves
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0000")", std::string(1, '\0')},
  };
  for (const auto& s : strings) EXPECT_EQ(Parse(std::string("{\"k\":") + s.text + "}").get<std::string>("k"), s.value) << s.text;
}

TEST(JsonText, ReportsMalformedTextWithItsLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "(1): unexpected end of input"},
      {"{\"a\":\"b\"", "(1): expected ',' or '}'"},
      {"{\n\"a\":\n}", "(3): expected value"},
      {"{\"a\" \"b\"}", "(1): expected ':'"},
      {"{\"a\":\"b\",}", "(1): expected key string"},
      {"[1,]", "(1): expected value"},
      {"{\"a\":\"\x01\"}", "(1): invalid code sequence"},
      {R"({"a":"\q"})", "(1): invalid escape sequence"},
      {R"({"a":"\u12"})", "(1): invalid escape sequence"},
      {"{\"a\":\"b", "(1): unterminated string"},
      {"{} x", "(1): garbage after data"},
      {"{\"a\":01}", "(1): expected ',' or '}'"},
      {"{\"a\":-}", "(1): expected digits after '-'"},
      {std::string(100000, '['), "(1): nesting too deep"},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that a reader which clears or partly fills its output before failing
    // would be caught.
    JsonTree tree = Node({{"kept", Leaf("1")}});
    std::string error;
    EXPECT_FALSE(ORN::ParseJsonText(c.text, &tree, &error)) << c.text.substr(0, 20);
    EXPECT_EQ(error, c.error) << c.text.substr(0, 20);
    EXPECT_EQ(tree.get<std::string>("kept"), "1");  // a failed read leaves the tree alone
  }
}

TEST(JsonText, EveryByteSurvivesARoundTrip) {
  std::string all;
  // Counts in an int: a char cannot reach 256, so the loop would not end.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  // Puts all 256 bytes through each place a string can stand: a key, an array element and a value
  // inside an object in that array.
  const JsonTree tree = Node({{all, Node({{"", Leaf(all)}, {"", Node({{"x", Leaf(all)}})}})}});
  const std::string text = Text(tree);
  // Bytes from 0x80 up fail this whether char is signed, being negative, or unsigned, being above
  // 0x7F.
  for (const char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F) || c == 0x7F) << int(c);
  EXPECT_EQ(Parse(text), tree);
}

}  // namespace
