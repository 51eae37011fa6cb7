/*
 * Converts between wide strings and Windows-1252 through System's code page functions. Narrowing
 * maps one character at a time and gives up at the first that has no byte; widening goes by way of
 * UTF-8, which DecodeUtf8 turns into code points.
 */
#include "Helpers/StringUtilities.h"
#include "Log/Log.h"
#include "System/TextEncoding.h"

namespace ORN {
namespace {

// Code points of well-formed UTF-8 (as the code page conversion writes it).
std::wstring DecodeUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t cp = lead;
    if (lead >= 0xF0) {
      length = 4;
      cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
      length = 3;
      cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      length = 2;
      cp = lead & 0x1Fu;
    }
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 130, then 8364, which
      // is U+20AC.
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    }
    out += static_cast<wchar_t>(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

std::string WideToMultiByte(const std::wstring& text) {
  const std::wstring::size_type end = text.find(L'\0');
  // Without a zero character, end is npos and the whole text is taken.
  const std::wstring whole = text.substr(0, end);
  std::string out;
  out.reserve(whole.size());
  for (const wchar_t c : whole) {
    const unsigned char byte = System::CodePointToCp1252(static_cast<char32_t>(c));
    // Zero can only mean "no such character" here, since the text was cut before its first zero.
    if (byte == 0) {
      CLog::Instance().Error(
          "Error while getting required size to convert wide char to multibyte string. Probably invalid multibyte "
          "character.");
      return std::string();
    }
    out += static_cast<char>(byte);
  }
  return out;
}

std::wstring MultiByteToWide(const std::string& text) {
  return DecodeUtf8(System::Cp1252ToUtf8(text.substr(0, text.find('\0'))));
}

}  // namespace ORN
