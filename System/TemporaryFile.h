#pragma once
// The temporary files that saves are written to before they replace their target.
//
// Each is a new file of its writer's own, hidden beside the target under a name no one else
// uses: "." + the target's name + "." + 16 random hexadecimal digits + ".orn-tmp" (the
// target's name shortened when the whole would be too long for the folder). It is created
// exclusively, never through a link, readable and writable by its owner only (the writer
// gives it the mode it is to have once it is whole), and its writer holds a lock on it for
// as long as it writes. A temporary file of a target that nobody holds is what a killed
// writer left behind: the next writer of that target removes it, so that such files never
// pile up.

#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// Creates a new temporary file for the target, opened for writing and locked; its path in
// *temporary. -1 (errno tells why) when none can be made.
int CreateTemporaryFile(const std::filesystem::path& target, std::filesystem::path* temporary);

// Removes the target's temporary files that no writer holds, and nothing else.
void RemoveAbandonedTemporaryFiles(const std::filesystem::path& target);

// Whether a file name is of the form of the temporary files (of any target). Such names are
// kept for them: a file named so that nobody holds may be removed.
bool IsTemporaryFileName(const std::string& fileName);

}  // namespace System
}  // namespace ORN
