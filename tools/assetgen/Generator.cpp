/*
 * Runs the chosen recipes one after another and writes their files at once. Each recipe returns
 * its files in memory; every path is then checked for staying inside the folder and for being new
 * before its bytes reach the disk. An exception ends the whole run, and files written up to then
 * remain.
 */
#include "tools/assetgen/Generator.h"

#include <chrono>
#include <fstream>
#include <set>
#include <stdexcept>

namespace ORN {
namespace AssetGen {
namespace {

// Serves the lookup in both directions; a kind without a row here would be named "?".
constexpr struct {
  EAssetKind kind;
  const char* name;
} kKindNames[] = {{EAssetKind::Image, "image"},
                  {EAssetKind::Font, "font"},
                  {EAssetKind::Sound, "sound"},
                  {EAssetKind::Music, "music"},
                  {EAssetKind::Video, "video"}};

void CheckRelative(const std::string& path) {
  const std::filesystem::path p(path);
  // The root name is tested separately because on Windows "C:file" counts as relative yet names a
  // drive. Any ".." is refused, even in "a/../b", which would stay inside.
  bool safe = !path.empty() && p.is_relative() && !p.has_root_name();
  for (const auto& part : p) safe = safe && part != ".." && part != ".";
  if (!safe) throw std::runtime_error("asset path outside the assets folder: " + path);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) throw std::runtime_error("cannot create the folder " + path.parent_path().string() + ": " + error.message());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a full disk may show only now; the test has to follow
  // it.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

const char* KindName(EAssetKind kind) {
  for (const auto& k : kKindNames) {
    if (k.kind == kind) return k.name;
  }
  return "?";
}

// On false, kind keeps the value it had.
bool KindFromName(const std::string& name, EAssetKind& kind) {
  for (const auto& k : kKindNames) {
    if (name == k.name) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

std::vector<std::string> GenerateAssets(const std::vector<SAssetEntry>& entries,
                                        const std::filesystem::path& assetsFolder, CAssetContext& context,
                                        const std::function<bool(const SAssetEntry&)>& select,
                                        const std::function<void(const SAssetEntry&, double seconds)>& report) {
  std::vector<std::string> written;
  std::set<std::string> seen;
  for (const SAssetEntry& entry : entries) {
    if (select && !select(entry)) continue;
    const auto start = std::chrono::steady_clock::now();
    std::vector<SGeneratedFile> files;
    try {
      files = entry.recipe(entry.path, context);
    } catch (const std::exception& e) {
      // Puts the entry's path before the recipe's message, so the failing asset can be found.
      throw std::runtime_error(entry.path + ": " + e.what());
    }
    for (const SGeneratedFile& file : files) {
      CheckRelative(file.path);
      // The set spans all entries, so two recipes making the same path are caught before the
      // second overwrites the first.
      if (!seen.insert(file.path).second) throw std::runtime_error("asset made twice: " + file.path);
      WriteFile(assetsFolder / file.path, file.bytes);
      written.push_back(file.path);
    }
    // The time covers writing as well as the recipe.
    if (report) report(entry, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return written;
}

}  // namespace AssetGen
}  // namespace ORN
