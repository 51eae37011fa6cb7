#pragma once
// Texts inside the engine are Windows-1252 bytes (fonts index glyphs by byte); the
// platform speaks UTF-8. These convert where the two meet: paths, titles, clipboard,
// typed text.

#include <string>

namespace ORN {
namespace System {

std::string Cp1252ToUtf8(const std::string& text);

// Characters that Windows-1252 cannot hold become '?'; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(const std::string& text);

// The Windows-1252 byte of one Unicode code point, or 0 when there is none.
unsigned char CodePointToCp1252(char32_t codePoint);

}  // namespace System
}  // namespace ORN
