#pragma once
// The one spelling of a path that caches are keyed by.

#include <filesystem>

namespace ORN {
namespace FS {

// Generic separators, no blanks at either end, no repeated "/", no "/./", and each
// "name/.." folded away. Letter case is kept; a trailing "/" or "/." stays. The result is
// its own canonical form.
std::filesystem::path GetCanonicalPath(const std::filesystem::path& path);

}  // namespace FS
}  // namespace ORN
