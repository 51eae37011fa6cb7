#pragma once
// How deeply the arrays and objects of a JSON text, or the elements of an XML text, nest.
// The tree readers go one call deeper for every level (and so does freeing the tree), so a
// file nested many thousands deep would overflow the stack: readers refuse a text that
// nests deeper than kMaxMarkupDepth before parsing it.

#include <string_view>

namespace ORN {
namespace System {

constexpr int kMaxMarkupDepth = 256;

// The deepest nesting of "[" and "{" outside strings.
int JsonDepth(std::string_view text);
// The deepest nesting of elements; comments, character data, declarations and processing
// instructions do not count, nor do quoted attribute values.
int XmlDepth(std::string_view text);

}  // namespace System
}  // namespace ORN
