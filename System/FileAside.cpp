#include "System/FileAside.h"

#include <cerrno>

#include "System/AtomicFile.h"

namespace ORN {
namespace System {
namespace {

constexpr int kMaxAsideNames = 1000;

// Places the file under the first aside name that `place` can take; `place` fails with
// errno EEXIST, changing nothing, when the name is taken.
template <class Place>
std::filesystem::path PlaceAside(const std::filesystem::path& path, const std::string& suffix, Place place) {
  for (int number = 0; number < kMaxAsideNames; ++number) {
    std::filesystem::path target = path;
    target += suffix;
    if (number > 0) target += "." + std::to_string(number);
    if (place(target)) return target;
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& path, const std::string& suffix) {
  return PlaceAside(path, suffix, [&](const std::filesystem::path& target) {
    return RenameWithoutReplacing(path, target);
  });
}

std::filesystem::path CopyAside(const std::filesystem::path& path, const std::string& suffix,
                                const std::string& bytes) {
  return PlaceAside(path, suffix, [&](const std::filesystem::path& target) {
    return WriteNewFileAtomically(target, bytes, path);
  });
}

}  // namespace System
}  // namespace ORN
