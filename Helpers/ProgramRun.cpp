/*
 * Spawns a child with the caller's environment and blocks until it ends, reporting a failed start
 * and an exit status separately.
 */
#include "Helpers/ProgramRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace ORN {
namespace FS {

SProgramResult RunProgramAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  SProgramResult result;
  std::string file = program.native();
  std::vector<std::string> texts;
  texts.reserve(arguments.size() + 1);
  texts.push_back(file);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer into texts, which must stay unchanged until the spawn returns.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  // The error number is returned, not left in errno. No PATH search takes place.
  const int failed = ::posix_spawn(&child, file.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    result.error = std::strerror(failed);
    return result;
  }
  result.started = true;
  int status = 0;
  pid_t waited = 0;
  // A signal handled by this process can interrupt the wait, which is then resumed.
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace FS
}  // namespace ORN
