#pragma once
// Small text helpers: hexadecimal numbers, line counts, splitting, and the conversion
// between wide strings (Unicode) and the engine's 8-bit texts (Windows-1252).

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {

// The value of hexadecimal digits without prefix, kept to 32 bits. A letter beyond f or F
// counts as 15, so a leading "0x" reads as the digits 0 and 15.
std::uint32_t ParseHexString(const std::string& text);
// "0x" followed by eight upper-case hexadecimal digits.
std::string ToHexString(std::uint32_t value);

// A colour text answered by a script, as a 32-bit ARGB value: "0x" followed by one to
// eight hexadecimal digits (either case), or a signed decimal 32-bit integer (its two's
// complement bits: "-16711936" is 0xFF00FF00). An empty text or any other text throws
// boost::bad_lexical_cast.
std::uint32_t ParseColorString(const std::string& text);

// The number of "\n" characters plus 1 ("GetLinesCount" for scripts).
int GetLineCount(const std::string& text);

// The pieces between the delimiters, empty ones left out, except the last piece, which is
// kept even when empty. After a delimiter the search resumes one character past its start,
// so the rest of a longer delimiter begins the next piece ("ExplodeString" for scripts).
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter);

// Pieces that each end with the delimiter that closed them (the earliest; at one place
// the longest, then the first listed), and the rest after the last one. Then, from the
// last piece down to the second, a piece that begins with one of the attach strings is
// joined to the piece before it.
std::vector<std::string> SplitStringByDelimiters(const std::string& text, const std::vector<std::string>& delimiters,
                                                 const std::vector<std::string>& attach);

// Unicode text to Windows-1252; a character the code page cannot hold fails the whole
// conversion (logged, empty result). The text ends at its first zero character.
std::string WideToMultiByte(const std::wstring& text);
// Windows-1252 text to Unicode; every byte has a character. The text ends at its first
// zero byte.
std::wstring MultiByteToWide(const std::string& text);

}  // namespace ORN
