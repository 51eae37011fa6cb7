#pragma once
// The JSON text of saved player data, written and read by our own code so that the text
// is exactly the one stored checksums were computed on: compact, every leaf a string,
// arrays closed after four spaces per level of depth, and every byte outside printable
// ASCII written as a \u00XX escape. Reading keeps 8-bit bytes as bytes, so a Windows-1252
// name comes back unchanged.

#include <boost/property_tree/ptree_fwd.hpp>
#include <string>

namespace ORN {

using JsonTree = boost::property_tree::ptree;

// The compact text of the tree as a document of its own, with its final line feed.
// False (and the reason in *error) when the tree cannot be written: a node that holds
// both a value and children, or a value on the root.
bool SerializeJsonText(const JsonTree& tree, std::string* text, std::string* error);

// Parses a JSON document into the tree: objects become named children, arrays children
// with empty names, strings, numbers, true, false and null leaf values (their text).
// \u escapes below 256 give that byte; others the Windows-1252 byte of the character, or
// '?' when it has none. False on malformed text, with "(<line>): <message>" in *error.
bool ParseJsonText(const std::string& text, JsonTree* tree, std::string* error);

}  // namespace ORN
