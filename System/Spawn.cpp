/*
 * Starts child programs with posix_spawnp and keeps their process ids in one list until they are
 * reaped. Each start first sweeps that list without blocking, then builds the argument array and
 * the spawn settings, and adds the new id only on success. The list has no lock, so calls from
 * several threads need ordering by the caller.
 */
#include "System/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace ORN {
namespace System {
namespace {

// Programs started and not yet collected.
std::vector<pid_t>& Started() {
  static std::vector<pid_t> started;
  return started;
}

// Owns the C objects that describe one spawn. Copying is barred because a copy would destroy the
// same objects a second time.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    // The child starts with no signal blocked and with the default handling of the
    // signals this process may have changed.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A signal this process ignores would stay ignored in the new program, so each is reset by
    // name.
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ}) {
      sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    // Without these flags the mask and the default set above would have no effect.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The log, the display connection and every other file of ours stay ours.
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

void CollectEndedPrograms() {
  auto& started = Started();
  started.erase(std::remove_if(started.begin(), started.end(),
                               [](pid_t pid) {
                                 int status = 0;
                                 // WNOHANG gives 0 for a child that still runs, which keeps it
                                 // listed. Asking by id leaves the process's other children alone.
                                 const pid_t result = waitpid(pid, &status, WNOHANG);
                                 // Ended, or already collected by someone else.
                                 return result == pid || (result < 0 && errno == ECHILD);
                               }),
                started.end());
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  CollectEndedPrograms();
  if (program.empty()) {
    error = "no program named";
    return -1;
  }
  std::vector<std::string> texts;
  texts.reserve(arguments.size() + 1);
  texts.push_back(program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(texts.size() + 1);
  // The pointers lead into the strings of texts, which must stay unchanged until the spawn
  // returns.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  const SpawnSetup setup;
  pid_t pid = -1;
  // The error number is the return value, not errno.
  const int result = posix_spawnp(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
  if (result != 0) {
    error = program + ": " + std::strerror(result);
    return -1;
  }
  Started().push_back(pid);
  return pid;
}

}  // namespace System
}  // namespace ORN
