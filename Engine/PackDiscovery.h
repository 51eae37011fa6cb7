#pragma once
// At start-up every pack file lying directly in the assets folder is attached to the
// pack layer of the low-level engine, so that every later read and existence test sees
// the packs' contents.

#include <filesystem>
#include <string>

class LLE;

namespace ORN {

// Attaches every regular file directly inside assetsFolder whose extension, in any case,
// is "pak", in name order (a later pack wins over an earlier one for the same entry).
// An empty password stands for the program's default pack password. A folder that does
// not exist or cannot be listed throws std::filesystem::filesystem_error.
void DiscoverPacks(const std::filesystem::path& assetsFolder, const std::string& password, LLE& lle);

}  // namespace ORN
