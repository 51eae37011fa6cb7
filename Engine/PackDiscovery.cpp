/*
 * Collects the pack files of one folder, sorts them by path and attaches them in that order.
 */
#include "Engine/PackDiscovery.h"

#include <algorithm>
#include <vector>

#include "Helpers/PathParts.h"
#include "Packs/PackNames.h"
#include "Packs/PackPassword.h"
#include "System/Paths.h"
#include "lle/lle.h"

namespace ORN {

namespace fs = std::filesystem;

namespace {

// The case is folded first, so "DATA.PAK" counts as well.
bool IsPackFile(const fs::path& file) {
  std::string extension = System::AnsiFromPath(FS::GetExtension(file));
  for (char& c : extension) c = Pack::LowerCp1252(c);
  return extension == "pak";
}

}  // namespace

void DiscoverPacks(const fs::path& assetsFolder, const std::string& password, LLE& lle) {
  const std::string packPassword = password.empty() ? Pack::DefaultPassword() : password;
  std::vector<fs::path> packs;
  for (const fs::directory_entry& entry : fs::directory_iterator(assetsFolder)) {
    std::error_code error;
    // With an error code, an entry whose type cannot be read is skipped instead of throwing.
    if (entry.is_regular_file(error) && IsPackFile(entry.path())) packs.push_back(entry.path());
  }
  // Directory listing order is unspecified; sorting makes "b.pak" always follow, and so win over,
  // "a.pak".
  std::sort(packs.begin(), packs.end());
  for (const fs::path& pack : packs) {
    // A pack that cannot be opened is left out; the others still count.
    lle.Resource_AttachPack(System::AnsiFromPath(pack), packPassword);
  }
}

}  // namespace ORN
