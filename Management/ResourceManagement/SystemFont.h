#pragma once
// The built-in font "systemfont": its glyph picture (PNG) and its description, made at
// build time from a TrueType font and stored in the program.

#include <cstddef>

namespace ORN {
namespace SystemFont {

// The PNG file's bytes.
extern const unsigned char kImage[];
extern const std::size_t kImageSize;
// The description text, "[FONT]" and one "Char" line for every byte; the size counts a
// terminating zero byte.
extern const char kDescription[];
extern const std::size_t kDescriptionSize;

}  // namespace SystemFont
}  // namespace ORN
