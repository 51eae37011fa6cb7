// Nesting depth of JSON and XML texts, as the readers check it before parsing.

#include <gtest/gtest.h>

#include <string>

#include "System/MarkupDepth.h"

namespace {

struct DepthCase {
  std::string text;
  int depth;
};

TEST(MarkupDepth, JsonCountsBracketsOutsideStrings) {
  const DepthCase cases[] = {
      {"", 0},
      {R"({"a": {"b": [1, [2]]}})", 4},
      {R"({"a": "[[[{{{", "b": "\"[[["})", 1},  // brackets inside strings, an escaped quote
      {R"({"a": 1}]]]] {"b": 2})", 1},          // stray closers do not go below zero
      {std::string(300, '['), 300},
  };
  for (const auto& c : cases) EXPECT_EQ(ORN::System::JsonDepth(c.text), c.depth) << c.text.substr(0, 30);
}

TEST(MarkupDepth, XmlCountsElementsOnly) {
  const DepthCase cases[] = {
      {"<?xml version=\"1.0\"?>\n<a><b><c/></b><d>text</d></a>", 2},
      {"<a><!-- <b><c> --><![CDATA[<d><e>]]><!DOCTYPE x></a>", 1},
      {"<a title=\"x > y\" other='</a>'><b/></a>", 1},
      {"<a><b><c>", 3},  // unclosed
      {"text only", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ORN::System::XmlDepth(c.text), c.depth) << c.text;
}

}  // namespace
