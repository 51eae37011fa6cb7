#pragma once
// The string-table text: the header "[LLE_STRINGS]" and its line end, then KEY=VALUE
// entries, one a line, and ";" comments. Values take the escapes \n, \t and \<c>.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace ORN {

struct SStringTableResult {
  enum class EStatus { Ok, BadHeader, BadEntry };
  EStatus status = EStatus::Ok;
  int line = 0;     // of a bad entry, counted from 1 on the header line
  std::string key;  // the key read before a bad entry was noticed
};

// Reads the entries of the text into the map (a later entry replaces an earlier one of
// the same key) and stops at the first fault; entries before it stay. Reads only the
// given bytes; a zero byte ends the text.
SStringTableResult ParseStringTable(const char* text, std::size_t size,
                                    std::unordered_map<std::string, std::string>& texts);

}  // namespace ORN
