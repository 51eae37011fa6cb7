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

// Asks the program to end, and ends it when it has not after a while (a window manager
// may be busy with the server going away under it).
void Terminate(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid = 0;
}

// Whether a window manager manages the display's windows: one program at a time may ask
// the server to redirect the root's children's requests to it, and every manager does. An
// EWMH manager (all but twm) has also announced itself, which it does once it is set up, and
// a compositing one owns the screen's compositing selection.
bool ManagerReady(const std::string& name, bool announces, bool composites) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  XWindowAttributes root;
  bool ready = XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
               (root.all_event_masks & SubstructureRedirectMask) != 0;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (ready && announces) {
    ready = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (check != None &&
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      ready = count == 1;
      XFree(data);
    }
  }
  if (ready && composites) {
    ready = XGetSelectionOwner(display, XInternAtom(display, "_NET_WM_CM_S0", False)) != None;
  }
  XCloseDisplay(display);
  return ready;
}

// How each manager is started: without a session manager, and without a compositor where
// it has one to spare; GNOME's and KDE's composite always.
std::vector<std::string> ManagerCommand(const std::string& manager) {
  if (manager == "openbox") return {"openbox", "--sm-disable"};
  if (manager == "metacity") return {"metacity", "--sm-disable", "--no-composite"};
  if (manager == "mutter") return {"mutter", "--x11", "--replace", "--sm-disable"};
  if (manager == "kwin") return {"kwin_x11", "--replace"};
  if (manager == "fluxbox" || manager == "twm") return {manager};
  throw std::invalid_argument("no such window manager: " + manager);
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
  // The server first: a window manager ends as its display goes away, where some (fluxbox)
  // only note a request to end until the server sends them something.
  Terminate(server_);
  Terminate(manager_);
}

bool PrivateDisplay::StartWindowManager(const std::string& manager) {
  if (manager_ > 0) return true;
  const std::vector<std::string> command = ManagerCommand(manager);
  // The system's own data and configuration folders, where the themes are (without a theme
  // openbox ends at once); a home of its own, where fluxbox writes its configuration; the
  // test's folders for the rest.
  home_ = std::make_unique<TempDir>();
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("XDG_DATA_DIRS=", 0) == 0 ||
        variable.rfind("XDG_CONFIG_DIRS=", 0) == 0 || variable.rfind("HOME=", 0) == 0 ||
        variable.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0) {
      continue;
    }
    environment.push_back(variable);
  }
  environment.push_back("DISPLAY=" + name_);
  environment.push_back("HOME=" + home_->Path().string());
  // No session bus: none is started for the manager (one would outlive it), and the test
  // machine's own is none of its business.
  environment.push_back("DBUS_SESSION_BUS_ADDRESS=disabled:");
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&manager_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    manager_ = 0;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ManagerReady(name_, manager != "twm", manager == "mutter" || manager == "kwin")) {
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
