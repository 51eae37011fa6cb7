#include "tests/support/PrivateDisplay.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace ORN {
namespace Test {
namespace {

void Terminate(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = 0;
}

// Whether a window manager has announced itself on the display (EWMH).
bool ManagerAnnounced(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool announced = false;
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      announced = count == 1;
      XFree(data);
    }
  }
  XCloseDisplay(display);
  return announced;
}

}  // namespace

PrivateDisplay::PrivateDisplay(int width, int height) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // dup2 clears close-on-exec
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* argv[] = {"Xvfb",      "-displayfd", "3",          "-screen", "0", screen.c_str(), "-nolisten",
                        "tcp",       "-noreset",   nullptr};
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    server_ = 0;
    throw std::runtime_error("cannot start Xvfb");
  }
  // The server writes its display number once it accepts clients.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (number.empty() || number.back() != '\n') {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{fds[0], POLLIN, 0};
    char c = 0;
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0 || read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    Stop();
    throw std::runtime_error("Xvfb did not start");
  }
  name_ = ":" + number.substr(0, number.size() - 1);
}

PrivateDisplay::~PrivateDisplay() { Stop(); }

void PrivateDisplay::Stop() {
  Terminate(manager_);
  Terminate(server_);
}

bool PrivateDisplay::StartWindowManager() {
  if (manager_ > 0) return true;
  // The system's own data and configuration folders, where its themes are (without a
  // theme it ends at once); the test's folders for the rest.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("XDG_DATA_DIRS=", 0) == 0 ||
        variable.rfind("XDG_CONFIG_DIRS=", 0) == 0) {
      continue;
    }
    environment.push_back(variable);
  }
  environment.push_back("DISPLAY=" + name_);
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"openbox", "--sm-disable", nullptr};
  const int spawned = posix_spawnp(&manager_, "openbox", &actions, nullptr, const_cast<char**>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    manager_ = 0;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ManagerAnnounced(name_)) {
    if (std::chrono::steady_clock::now() > deadline || !WindowManagerRunning()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WindowManagerRunning();
}

bool PrivateDisplay::WindowManagerRunning() {
  if (manager_ <= 0) return false;
  if (waitpid(manager_, nullptr, WNOHANG) == 0) return true;
  manager_ = 0;  // it has ended
  return false;
}

}  // namespace Test
}  // namespace ORN
