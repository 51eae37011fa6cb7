// Player names mapped to the files of the players' folder and back. Any bytes are taken as
// a player's name (Windows-1252, as typed) and as a file name found in the folder:
// - a name's profile file lies in the folder itself: one file name, neither "." nor "..",
//   with no separator and a stem that is empty only for the empty name;
// - reading the folder gives that file back as a profile of that very name, so no rename
//   follows;
// - the name's snapshot copies and temporary file lie beside it and are never taken for a
//   profile;
// - a profile file of any other name gives a name whose own file is all of the above.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "Management/Screens/JsonFile.h"
#include "Management/Screens/ProfileFiles.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::filesystem::path kFolder = "/saves/Players";

bool IsOneFileName(const std::filesystem::path& name) {
  const std::string& text = name.native();
  return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
         text.find('\0') == std::string::npos;
}

// The files of a name that the game may write, checked.
void CheckName(const std::string& name, std::uint32_t number) {
  const std::filesystem::path profile = ORN::ProfilePathFor(kFolder, name);
  if (profile.parent_path() != kFolder || !IsOneFileName(profile.filename())) __builtin_trap();
  if (!ORN::IsProfileFileName(profile.filename().native())) __builtin_trap();
  const std::string stem = ORN::ProfileFileStem(profile);
  if (stem.empty() != name.empty()) __builtin_trap();
  if (ORN::PlayerFileStem(name) != stem || ORN::PlayerNameFromStem(stem) != name) __builtin_trap();
  if (ORN::ProfilePathFor(kFolder, ORN::PlayerNameFromStem(stem)) != profile) __builtin_trap();

  for (const std::uint32_t n : {1u, 9999u, 10000u, 0xFFFFFFFFu, number}) {
    const std::filesystem::path snapshot = ORN::SnapshotPathFor(profile, n);
    if (snapshot.parent_path() != kFolder || !IsOneFileName(snapshot.filename())) __builtin_trap();
    if (snapshot == profile || ORN::IsProfileFileName(snapshot.filename().native())) __builtin_trap();
  }
  const std::filesystem::path temporary = ORN::TemporaryPathOf(profile);
  if (temporary.parent_path() != kFolder || ORN::IsProfileFileName(temporary.filename().native())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = ORN::Fuzz::Text(data, size);
  std::uint32_t number = 0;
  std::memcpy(&number, data, size < sizeof number ? size : sizeof number);

  // As a name typed by a player (the game refuses an empty one).
  if (!bytes.empty()) CheckName(bytes, number);

  // As a file name read from the folder (UTF-8, as the platform gives it).
  if (bytes.empty() || bytes.find_first_of(std::string("/\0", 2)) != std::string::npos) return 0;
  if (!ORN::IsProfileFileName(bytes)) return 0;
  const std::string name = ORN::PlayerNameFromStem(ORN::ProfileFileStem(kFolder / bytes));
  if (!name.empty()) CheckName(name, number);
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  // Names.
  seeds.Add("name", "Keeper");
  seeds.Add("name-cp1252", "Zo\xEB \x80\x81\x9F\xFF");
  seeds.Add("name-dots", "..");
  seeds.Add("name-separators", "../a/b\\c");
  seeds.Add("name-snapshot", "Bob_save_0001");
  seeds.Add("name-escapes", "%41%%2F%zz 100%");
  seeds.Add("name-controls", std::string("a\0b\tc\x7F\n", 8));
  seeds.Add("name-extension", "Anna.save");
  // File names.
  seeds.Add("file", "Keeper.save");
  seeds.Add("file-escaped", "%2E%2E%2F%5Fsave.save");
  seeds.Add("file-utf8", "Zo\xC3\xAB.save");
  seeds.Add("file-bad-utf8", "\xFF\xC3.save");
  seeds.Add("file-snapshot", "Keeper_save_0001.save");
  seeds.Add("file-temporary", "Keeper.save.tmp");
  seeds.Add("file-hidden", ".save");
}
