// assetgen: writes the generated assets of the sample game into an assets folder.
//
//   assetgen [--fonts FOLDER] [--only KIND]... [--list] [--verbose] ASSETS_FOLDER
//
// KIND is image, font, sound, music or video. --list prints the table instead;
// --verbose prints each asset made with the time it took.

#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/SampleAssets.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: assetgen [--fonts FOLDER] [--only image|font|sound|music|video]... [--list] [--verbose] ASSETS_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ORN::AssetGen;
  std::string fontFolder = kDefaultFontFolder;
  std::string output;
  std::set<EAssetKind> kinds;
  bool list = false;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fonts" && i + 1 < argc) {
      fontFolder = argv[++i];
    } else if (arg == "--only" && i + 1 < argc) {
      EAssetKind kind;
      if (!KindFromName(argv[++i], kind)) return Usage();
      kinds.insert(kind);
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (!arg.empty() && arg[0] != '-' && output.empty()) {
      output = arg;
    } else {
      return Usage();
    }
  }
  const auto selected = [&kinds](const SAssetEntry& entry) { return kinds.empty() || kinds.count(entry.kind) != 0; };
  if (list) {
    for (const SAssetEntry& entry : SampleGameAssets()) {
      if (selected(entry)) std::printf("%-6s %s\n", KindName(entry.kind), entry.path.c_str());
    }
    return 0;
  }
  if (output.empty()) return Usage();
  try {
    CAssetContext context(fontFolder);
    const auto report = [verbose](const SAssetEntry& entry, double seconds) {
      if (verbose) std::printf("%8.1f ms  %s\n", seconds * 1000.0, entry.path.c_str());
    };
    const std::vector<std::string> written = GenerateAssets(SampleGameAssets(), output, context, selected, report);
    std::printf("assetgen: %zu files written to %s\n", written.size(), output.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
