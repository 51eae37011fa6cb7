#pragma once
// Running a program that the game ships: a file on disk, a zip archive holding an
// installer, or either of them inside a pack.

#include <filesystem>
#include <functional>
#include <string>

namespace ORN {
namespace FS {

// What running a shipped program needs from the engine.
struct SRunFileServices {
  // The engine's user-data folder, where programs are unpacked and run from.
  std::function<std::filesystem::path()> userDataFolder;
  // Unpacks a whole zip archive on disk into a folder; true when every entry came out.
  std::function<bool(const std::filesystem::path& archive, const std::filesystem::path& folder)> extractArchive;
};
void SetRunFileServices(SRunFileServices services);

// Runs the program and waits for it to end. The argument text, trimmed of blanks, is
// handed to the program as one argument (none when it is empty); no shell sees it.
// A zip archive is unpacked into the user-data folder, and the program named after the
// archive's stem with ".exe" is run there and removed afterwards. A program inside a pack
// is copied out to the user-data folder under a unique name, run and removed.
void RunFile(const std::filesystem::path& path, const std::string& arguments);

}  // namespace FS
}  // namespace ORN
