#include "Packs/PackNames.h"

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace ORN {
namespace Pack {

namespace {

// The name space of every key. Changing it changes every key: packs already built
// could no longer be read.
constexpr boost::uuids::uuid kKeySpace = {{0x2a, 0x58, 0x55, 0x1e, 0x2d, 0xf8, 0x47, 0xaa, 0x80, 0xc5, 0x39, 0x83,
                                           0x22, 0xd6, 0xfa, 0xd8}};

}  // namespace

char LowerCp1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 0x20);
  // À..Ö and Ø..Þ; × (0xD7) has no lower case.
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
  switch (byte) {
    case 0x8A: return static_cast<char>(0x9A);  // Š
    case 0x8C: return static_cast<char>(0x9C);  // Œ
    case 0x8E: return static_cast<char>(0x9E);  // Ž
    case 0x9F: return static_cast<char>(0xFF);  // Ÿ
    default: return c;
  }
}

std::string NormaliseName(const std::string& name) {
  std::string result = name;
  for (char& c : result) c = (c == '\\') ? '/' : LowerCp1252(c);
  return result;
}

std::string Digest(const std::string& text) {
  boost::uuids::name_generator_sha1 generator(kKeySpace);
  return boost::uuids::to_string(generator(text.data(), text.size()));
}

std::string KeyOf(const std::string& name) { return Digest(NormaliseName(name)); }

std::string ArchivePassword(const std::string& packPassword) {
  if (packPassword.empty()) return std::string();
  return Digest(packPassword);
}

std::string GenericEntryName(std::string entryName) {
  for (char& c : entryName) {
    if (c == '\\') c = '/';
  }
  return entryName;
}

}  // namespace Pack
}  // namespace ORN
