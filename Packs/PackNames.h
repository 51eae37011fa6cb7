#pragma once
// Pack entries are not stored under their resource names but under keys derived from
// them: the name is normalised ("\" becomes "/", letters become lower case) and turned
// into a name-based SHA-1 identifier written as text. The loader and the pack tool both
// derive names here, so they always agree.

#include <string>

namespace ORN {
namespace Pack {

// Every "\" turned into "/", then lower-cased as Windows-1252 text.
std::string NormaliseName(const std::string& name);

// Windows-1252 lower case: ASCII letters, the accented capitals and the four capitals
// of the 0x80-0x9F row. Other bytes are kept.
char LowerCp1252(char c);

// The identifier of a text as 36 characters: 8-4-4-4-12 lower-case hexadecimal digits.
// The text is taken as it is (no normalisation).
std::string Digest(const std::string& text);

// The key of a resource name: Digest(NormaliseName(name)).
std::string KeyOf(const std::string& name);

// The password that entries of a pack attached with packPassword are encrypted with;
// empty for an empty pack password (entries are then stored plain).
std::string ArchivePassword(const std::string& packPassword);

// Entry names of the archives themselves are read with "\" turned into "/".
std::string GenericEntryName(std::string entryName);

}  // namespace Pack
}  // namespace ORN
