// The text helpers that take script and file texts: splitting, hexadecimal numbers, line
// counts, the Windows-1252 conversions, and paths (their canonical form and parts).

#include <filesystem>
#include <string>
#include <vector>

#include "Helpers/CanonicalPath.h"
#include "Helpers/PathParts.h"
#include "Helpers/StringUtilities.h"
#include "System/TextEncoding.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Conditions every text must meet; a failed one stops the run as a finding.
void Require(bool condition) {
  if (!condition) __builtin_trap();
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = ORN::Fuzz::Text(data, size);
  const std::string beforeZero = text.substr(0, text.find('\0'));

  ORN::SplitString(text, " ");
  ORN::SplitString(text, ", ");
  // Pieces that keep their delimiters give the text back whole.
  const std::vector<std::string> pieces = ORN::SplitStringByDelimiters(text, {" ", ",", ", ", "\r\n"}, {" ", ","});
  Require(Joined(pieces) == text);
  ORN::ParseHexString(text);
  ORN::ToHexString(static_cast<std::uint32_t>(size) * 2654435761u);
  ORN::GetLineCount(text);

  // Every Windows-1252 byte has a character, so the conversions come back to the text.
  Require(ORN::System::Utf8ToCp1252(ORN::System::Cp1252ToUtf8(beforeZero)) == beforeZero);
  Require(ORN::WideToMultiByte(ORN::MultiByteToWide(text)) == beforeZero);
  ORN::System::Utf8ToCp1252(text);

  // Caches are keyed by the canonical path: canonical again, it stays the same.
  const std::filesystem::path path(beforeZero);
  const std::filesystem::path canonical = ORN::FS::GetCanonicalPath(path);
  Require(ORN::FS::GetCanonicalPath(canonical) == canonical);
  ORN::FS::GetStem(path);
  ORN::FS::GetExtension(path);
  ORN::FS::GetParentPath(path);
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  seeds.Add("path", "  C:\\Games\\x\\\\assets\\.\\a\\..\\b.png ");
  seeds.Add("dots", "/././a/../../b/./c/..x/.../. ");
  seeds.Add("words", "one two, three  four,five\r\nsix ");
  seeds.Add("hex", "0xDEADbeefZ");
  seeds.Add("cp1252", "caf\xE9 \x80\x81\x8D\x8F\x90\x9D\x9F\xFF");
  seeds.Add("utf8", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC3");
  seeds.Add("zero", std::string("a\0b c", 5));
}
