#pragma once
// Starting another program without a shell: the program is looked up on the PATH and
// every argument reaches it as one argument, whatever characters it holds. The program
// runs on by itself; the call does not wait for it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace ORN {
namespace System {

// Texts are UTF-8. The child's process id, or -1 with the reason in `error`.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error);

// Collects programs started earlier that have ended (every StartProgram does this too),
// so that none stays behind as a zombie.
void CollectEndedPrograms();

}  // namespace System
}  // namespace ORN
