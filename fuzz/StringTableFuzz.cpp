// String tables: the text of a table file.

#include <string>
#include <unordered_map>

#include "Strings/StringTableParser.h"
#include "fuzz/FuzzSupport.h"

// Parses the input directly from memory as a string table, into a map made anew for each input.
// The parser gets a pointer and a length, as the bytes have no terminating zero. The seeds are two
// of the game's own tables and short handwritten ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unordered_map<std::string, std::string> texts;
  ORN::ParseStringTable(reinterpret_cast<const char*>(data), size, texts);
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  seeds.Add("project.txt", ReadSourceFile("game/assets/Text/text_project.txt"));
  seeds.Add("common.txt", ReadSourceFile("game/assets/Text/CommonText/text_common.txt"));
  seeds.Add("escapes.txt",
            "[LLE_STRINGS]\r\n; a comment\r\nLINES=one\\ntwo\\tthree\\\\four\\\r\ncontinued\r\n\r\n  SPACED = value \r\n"
            "EMPTY=\r\nCP1252=caf\xE9 \x80\r\n");
  // Bare line feeds, and the key A given twice with different values.
  seeds.Add("unix.txt", "[LLE_STRINGS]\nA=1\nB=2\nA=3\n");
  seeds.Add("bad-header.txt", "[LLE_STRING]\nA=1\n");
  seeds.Add("bad-entry.txt", "[LLE_STRINGS]\nA=1\nno equals sign here\nB=2\n");
  // The explicit length of 22 keeps the zero byte and what follows; without it the string would
  // stop after 17 bytes.
  seeds.Add("zero.txt", std::string("[LLE_STRINGS]\nA=1\0B=2\n", 22));
}
