/*
 * Generates the selected table entries while the fixture is being constructed, then lets a test
 * list the resulting paths and read each one back from the fixture's own folder. The free helpers
 * build selections and match path endings.
 */
#pragma once
// Runs the sample game's asset table, or the part of it a test needs, into a temporary
// folder.

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/assetgen/SampleAssets.h"

namespace ORN {
namespace Test {

class CGeneratedAssets {
 public:
  explicit CGeneratedAssets(const std::function<bool(const AssetGen::SAssetEntry&)>& select) {
    AssetGen::CAssetContext context;
    files_ = AssetGen::GenerateAssets(AssetGen::SampleGameAssets(), folder_.Path(), context, select);
  }

  const std::vector<std::string>& Files() const { return files_; }
  std::string Read(const std::string& path) const { return ReadFile(folder_ / path); }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  TempDir folder_;
  std::vector<std::string> files_;
};

inline std::function<bool(const AssetGen::SAssetEntry&)> OfKind(AssetGen::EAssetKind kind) {
  // The kind is captured by value, so the predicate outlives this call.
  return [kind](const AssetGen::SAssetEntry& entry) { return entry.kind == kind; };
}

inline bool EndsWith(const std::string& text, const std::string& ending) {
  // The size test comes first because the subtraction would wrap for a text shorter than the
  // ending.
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace Test
}  // namespace ORN
