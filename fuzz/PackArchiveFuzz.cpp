// Packs: a zip file opened as a pack, its directory walked and every entry read, with the
// program's pack password and without one.

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Packs/PackNames.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "System/FileBounds.h"
#include "fuzz/FuzzSupport.h"
#include "lle/llePackArchive.h"

namespace {

// Enough entries to reach every part of the reader; a directory of thousands adds nothing.
constexpr std::size_t kEntriesRead = 16;
// Entries are read under the bound the game reads them under.
constexpr std::size_t kBound = ORN::System::FileBound::kGameFile;

// Derived on the first call and kept for the rest of the run. Later calls return the same string,
// so the loop below can take its address.
const std::string& ArchivePassword() {
  static const std::string password = ORN::Pack::ArchivePassword(ORN::Pack::DefaultPassword());
  return password;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = ORN::Fuzz::WriteScratchFile("fuzz.pak", ORN::Fuzz::Text(data, size));
  // The archive opens from a path, so the input goes through a scratch file; a null archive ends
  // the run for this input.
  const std::shared_ptr<llePackArchive> archive = llePackArchive::Open(path);
  if (!archive) return 0;
  std::vector<std::pair<std::string, llePackPosition>> entries;
  archive->ListEntries(&entries);
  if (entries.size() > kEntriesRead) entries.resize(kEntriesRead);
  for (const auto& [name, position] : entries) {
    // Two passes for each entry: the derived password, then a null pointer, which is turned into
    // an empty string at the read.
    for (const std::string* password : {&ArchivePassword(), static_cast<const std::string*>(nullptr)}) {
      // Selected again before each read, so the second pass does not depend on where the first
      // left the archive.
      if (!archive->Select(position, name)) continue;
      std::size_t length = 0;
      // The returned array belongs to the caller. Deleting null does nothing, so a read that gives
      // nothing needs no branch.
      delete[] archive->ReadCurrent(password ? *password : std::string(), kBound, &length);
    }
    // The same entry again, now looked up by name alone, and with a null length pointer.
    if (archive->Locate(name)) delete[] archive->ReadCurrent(ArchivePassword(), kBound, nullptr);
  }
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  const auto pack = [&seeds](const std::string& seed, const std::string& packPassword, bool compress,
                             const std::vector<std::pair<std::string, std::string>>& files) {
    const auto path = ScratchPath(seed);
    ORN::Pack::CPackWriter writer;
    bool good = writer.Open(path, packPassword);
    for (const auto& [name, bytes] : files) good = good && writer.AddResource(name, bytes, compress);
    // Close stands on the left of the && so that it runs even after a failed Open or AddResource.
    // The file is read back only after it.
    good = writer.Close() && good;
    if (!good) return;
    std::ifstream in(path, std::ios::binary);
    seeds.Add(seed, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  };
  const std::string script = "function StartApplication()\n  Exit()\nend\n";
  const std::string text = "[LLE_STRINGS]\r\nGAME_TITLE=Harbour Lights\r\n";
  pack("encrypted.pak", ORN::Pack::DefaultPassword(), true,
       {{"assets/Scripts/ApplicationManager.lua", script}, {"assets/Text/text.txt", text}});
  pack("plain.pak", "", false, {{"assets/Scripts/ApplicationManager.lua", script}});
  // Covers a name with backslashes, text repeated three times, and an entry of zero bytes.
  pack("plain-deflated.pak", "", true, {{"assets\\Text\\text.txt", text + text + text}, {"assets/empty.txt", ""}});
  // No files, so the loop adds nothing and the pack is closed straight after opening.
  pack("empty.pak", ORN::Pack::DefaultPassword(), true, {});
}
