/*
 * Starts the game executable as a child process in a folder prepared by a test, and gathers what
 * it prints and how it ends. The constructors lay out that folder; the choices of display,
 * variables and memory limit are only stored, so they take effect when made before Run, which
 * reads them while building the child's environment. Run copies the program in, spawns it with
 * both output streams on one pipe, reads that pipe until it ends or the time is up, and then reaps
 * the child.
 */
#include "tests/support/GameRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace ORN {
namespace Test {

std::filesystem::path GameExecutable() { return ORN_GAME_EXECUTABLE; }
std::filesystem::path SampleGameFolder() { return ORN_SAMPLE_GAME; }

// The copy takes everything below the source. A file already present in the target makes it throw,
// so one root holds one game folder.
GameFolder::GameFolder(const std::filesystem::path& root, const std::filesystem::path& source)
    : path_(root / "game") {
  std::filesystem::copy(source, path_, std::filesystem::copy_options::recursive);
}

GameFolder::GameFolder(const std::filesystem::path& root) : path_(root / "game") {
  Write("config.json", std::string(R"({"config": {"studio_folder_name": ")") + kStudio +
                           R"(", "application_folder_name": ")" + kApplication + R"("}})");
  Write("assets/Text/CommonText/text_common.txt",
        "[LLE_STRINGS]\r\nWARNING=Warning\r\nSOUND_CARD_NOT_DETECTED=No sound card.\r\n");
  Write("assets/Text/text_project.txt", "[LLE_STRINGS]\r\nGAME_TITLE=Test Game\r\n");
  std::filesystem::create_directories(path_ / "assets" / "Scripts");
}

void GameFolder::Write(const std::string& relativePath, const std::string& bytes) const {
  WriteFile(path_ / relativePath, bytes);
}

// Reads the test's own environment, so a value given through SetVariable is not seen here. Without
// XDG_DATA_HOME the result is a relative path.
std::filesystem::path GameFolder::StorageFolder(const std::string& buildKind) const {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  return std::filesystem::path(dataHome ? dataHome : "") / kStudio / kApplication / buildKind;
}

GameRun GameFolder::Run(const std::vector<std::string>& arguments, double seconds) const {
  const auto program = path_ / "Game";
  // Overwriting lets one folder be run several times.
  std::filesystem::copy_file(GameExecutable(), program, std::filesystem::copy_options::overwrite_existing);

  int pipeFds[2];
  // Both pipe descriptors close by themselves when the program starts, but the copies made below
  // as 1 and 2 do not carry that flag, so the child keeps the pipe only as its output.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // The pointers lead into the strings of args, which must neither change nor go away before the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The program draws with Mesa, whose threads keep blocks the leak check cannot name
  // (see tests/CMakeLists.txt): in sanitizer builds the child runs without it.
  std::unique_ptr<PrivateDisplay> display;
  // Held until Run returns, so the display outlasts the program drawing on it.
  if (display_ == Display::Private) display = std::make_unique<PrivateDisplay>();
  // Matches only at the start and with the equals sign, so "DISPLAY" fits "DISPLAY=:0" but not
  // "WAYLAND_DISPLAY=x".
  const auto named = [](const std::string& variable, const char* name) {
    return variable.rfind(std::string(name) + "=", 0) == 0;
  };
  std::vector<std::string> environment;
  bool asanOptionsSeen = false;
  std::string asanOptions = "detect_leaks=0";
  if (memoryLimit_ > 0) asanOptions += ":hard_rss_limit_mb=" + std::to_string(memoryLimit_);
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    // Inherited entries that are set again below are left out, as with two entries of one name it
    // would be unclear which one the program reads.
    if (display_ != Display::Shared && named(variable, "DISPLAY")) continue;
    if (display_ == Display::None && (named(variable, "WAYLAND_DISPLAY") || named(variable, "SDL_VIDEODRIVER"))) {
      continue;
    }
    if (named(variable, "ORN_NONINTERACTIVE")) continue;
    const auto overridden = [&](const std::string& set) {
      return named(variable, set.substr(0, set.find('=')).c_str());
    };
    if (std::any_of(variables_.begin(), variables_.end(), overridden)) continue;
    if (named(variable, "ASAN_OPTIONS")) {
      // Added at the end because a later option wins over an earlier one of the same name:
      // "ASAN_OPTIONS=a=1" becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
      variable += ":" + asanOptions;
      asanOptionsSeen = true;
    }
    environment.push_back(variable);
  }
  if (!asanOptionsSeen) environment.push_back("ASAN_OPTIONS=" + asanOptions);
  if (display) environment.push_back("DISPLAY=" + display->Name());
  if (display_ == Display::Named) environment.push_back("DISPLAY=" + displayName_);
  // A message box would wait for a click that never comes.
  environment.push_back("ORN_NONINTERACTIVE=1");
  environment.insert(environment.end(), variables_.begin(), variables_.end());
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its own write end, or the read below would never see the end of the
  // output.
  close(pipeFds[1]);
  // posix_spawn returns the error number itself; on failure there is no child to wait for.
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + program.string());
  }
#if !defined(__SANITIZE_ADDRESS__)
  // At once: the program takes far longer than this to come to reading its files.
  if (memoryLimit_ > 0) {
    // Megabytes to bytes: 64 becomes 67,108,864.
    const rlim_t bytes = static_cast<rlim_t>(memoryLimit_) << 20;
    const rlimit limit{bytes, bytes};
    prlimit(pid, RLIMIT_AS, &limit, nullptr);
  }
#endif

  GameRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buffer[4096];
  for (;;) {
    // Cut to whole milliseconds, so less than one left counts as time up.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fd{pipeFds[0], POLLIN, 0};
    // A timeout or an interrupted wait goes back to the top, where the deadline is checked again.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) break;  // the program closed its output: it has ended
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  // Needed after a kill as well, so that no zombie stays behind. A run killed at the deadline then
  // reports signal 9 and keeps exitCode at -1.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

// The file name is pasted into a quoted Lua string, so a backslash or a quote in it would be read
// as Lua syntax. Each line is flushed at once and so is in the file even if the program is killed
// later.
std::string QuietApplicationManager(const std::string& outputFile) {
  return std::string(kEngineCallbackDefaults) + R"lua(
local out = io.open(")lua" + outputFile + R"lua(", "w")
function Out(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  out:write(table.concat(parts, " "), "\n")
  out:flush()
end

App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return false end
function GetScriptApplicationManager() return App end
)lua";
}

}  // namespace Test
}  // namespace ORN
