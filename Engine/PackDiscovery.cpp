#include "Engine/PackDiscovery.h"

#include <algorithm>
#include <vector>

#include "Packs/PackNames.h"
#include "Packs/PackPassword.h"
#include "System/Paths.h"
#include "lle/lle.h"

namespace ORN {

namespace fs = std::filesystem;

namespace {

// The text after the last "." of the file name, lower-cased; empty when there is no "."
// or the name is "." or "..".
std::string LowerExtension(const fs::path& file) {
  const std::string name = System::AnsiFromPath(file.filename());
  if (name == "." || name == "..") return std::string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = Pack::LowerCp1252(c);
  return extension;
}

}  // namespace

void DiscoverPacks(const fs::path& assetsFolder, const std::string& password, LLE& lle) {
  const std::string packPassword = password.empty() ? Pack::DefaultPassword() : password;
  std::vector<fs::path> packs;
  for (const fs::directory_entry& entry : fs::directory_iterator(assetsFolder)) {
    std::error_code error;
    if (entry.is_regular_file(error) && LowerExtension(entry.path()) == "pak") packs.push_back(entry.path());
  }
  std::sort(packs.begin(), packs.end());
  for (const fs::path& pack : packs) {
    // A pack that cannot be opened is left out; the others still count.
    lle.Resource_AttachPack(System::AnsiFromPath(pack), packPassword);
  }
}

}  // namespace ORN
