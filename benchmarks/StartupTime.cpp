// How long the engine takes to start, show its first frame and end, against the floor of
// a minimal SDL2 + OpenGL program that opens the same window, clears it, presents once and
// exits.
//
//   startup_time [RUNS]     RUNS runs of each program (10 by default), taking turns
//
// The engine runs the real game program on a minimal game whose application manager calls
// "Exit" in "StartApplication", from a scratch folder with its own user folders (XDG).
// Each program runs once first to warm the file cache and make the game's settings; those
// runs are not counted. A run's wall time goes from starting the process to its end; its
// first frame is the moment its first buffer swap returns, marked by a small library
// loaded into the program (LD_PRELOAD). Both programs run with the heap setting
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456 and with ORN_NONINTERACTIVE set, so
// that a failing start ends at once instead of waiting on its message box. Prints the
// median of each, their ratio, and the median time to the first frame; `startup_time 1`
// is the short run that checks it works.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineCallbackDefaults.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRuns = 10;
constexpr int kTimeLimitMs = 60000;

const char kApplicationManager[] = R"lua(
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function App:StartApplication() ENGINE:Exit() end
function GetScriptApplicationManager() return App end
)lua";

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own under the system's temporary folder, removed at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "startup_time.XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The minimal game, with the game program beside it (the engine works from its own folder).
fs::path MakeGame(const fs::path& root) {
  const fs::path game = root / "game";
  WriteFile(game / "config.json",
            R"({"config": {"studio_folder_name": "Startup", "application_folder_name": "Minimal"}})");
  WriteFile(game / "assets/Text/CommonText/text_common.txt",
            "[LLE_STRINGS]\r\nWARNING=Warning\r\nSOUND_CARD_NOT_DETECTED=No sound card.\r\n");
  WriteFile(game / "assets/Text/text_project.txt", "[LLE_STRINGS]\r\nGAME_TITLE=Minimal\r\n");
  // The engine's other start-up calls, kept with the tests' games so that they follow it.
  WriteFile(game / "assets/Scripts/ApplicationManager.lua",
            std::string(ORN::Test::kEngineCallbackDefaults) + kApplicationManager);
  fs::copy_file(ORN_GAME_PROGRAM, game / "Game", fs::copy_options::overwrite_existing);
  return game / "Game";
}

struct Run {
  bool ok = false;
  double wallMs = 0.0;
  double firstFrameMs = -1.0;  // negative when the program showed no frame
  std::string failure;
};

class Runner {
 public:
  explicit Runner(const fs::path& root) : mark_(root / "mark"), output_(root / "output") {
    for (char** entry = environ; *entry; ++entry) {
      const std::string variable = *entry;
      if (variable.rfind("LD_PRELOAD=", 0) == 0 || variable.rfind("STARTUP_TIME_MARK=", 0) == 0 ||
          variable.rfind("GLIBC_TUNABLES=", 0) == 0 || variable.rfind("XDG_DATA_HOME=", 0) == 0 ||
          variable.rfind("ORN_NONINTERACTIVE=", 0) == 0) {
        continue;
      }
      environment_.push_back(variable);
    }
    const char* preload = std::getenv("LD_PRELOAD");
    environment_.push_back(std::string("LD_PRELOAD=") + ORN_FIRST_PRESENT_MARK +
                           (preload && *preload ? std::string(":") + preload : std::string()));
    environment_.push_back("STARTUP_TIME_MARK=" + mark_.string());
    environment_.push_back("GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456");
    environment_.push_back("XDG_DATA_HOME=" + (root / "data").string());
    // A failing start answers its message box at once instead of waiting for a click.
    environment_.push_back("ORN_NONINTERACTIVE=1");
  }

  Run Start(const fs::path& program) const {
    Run run;
    std::error_code ignored;
    fs::remove(mark_, ignored);
    std::vector<std::string> environment = environment_;
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const double start = NowMs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      run.failure = "cannot start " + path;
      return run;
    }
    // The process's descriptor becomes readable when it ends.
    const int processFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (processFd >= 0) {
      pollfd fd{processFd, POLLIN, 0};
      if (poll(&fd, 1, kTimeLimitMs) == 0) kill(pid, SIGKILL);
      close(processFd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.wallMs = NowMs() - start;

    const std::string mark = ReadFile(mark_);
    if (!mark.empty()) run.firstFrameMs = std::strtod(mark.c_str(), nullptr) / 1e6 - start;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) run.failure = path + " failed:\n" + ReadFile(output_);
    return run;
  }

 private:
  fs::path mark_;
  fs::path output_;
  std::vector<std::string> environment_;
};

struct Series {
  std::vector<double> wall;
  std::vector<double> firstFrame;
};

double Median(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void Print(const char* name, const Series& series) {
  const auto [least, most] = std::minmax_element(series.wall.begin(), series.wall.end());
  std::printf("  %-7s wall %7.1f ms (%.1f to %.1f)   first frame %7.1f ms\n", name, Median(series.wall), *least,
              *most, Median(series.firstFrame));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
  if (runs < 1) {
    std::fprintf(stderr, "usage: startup_time [RUNS]\n");
    return 2;
  }
  Scratch scratch;
  if (scratch.Path().empty()) {
    std::fprintf(stderr, "startup_time: no scratch folder\n");
    return 1;
  }
  const fs::path engine = MakeGame(scratch.Path());
  const fs::path floor = ORN_STARTUP_FLOOR;
  const Runner runner(scratch.Path());

  Series engineSeries;
  Series floorSeries;
  for (int round = -1; round < runs; ++round) {  // round -1 warms up
    for (const auto& [program, series] : {std::make_pair(engine, &engineSeries), std::make_pair(floor, &floorSeries)}) {
      const Run run = runner.Start(program);
      if (!run.ok) {
        std::fprintf(stderr, "startup_time: %s\n", run.failure.c_str());
        return 1;
      }
      if (round < 0) continue;
      series->wall.push_back(run.wallMs);
      if (run.firstFrameMs >= 0.0) series->firstFrame.push_back(run.firstFrameMs);
    }
  }

  std::printf("startup_time: %d runs of each, taking turns; medians (wall time range)\n", runs);
  Print("engine", engineSeries);
  Print("floor", floorSeries);
  std::printf("  engine / floor: %.2f\n", Median(engineSeries.wall) / Median(floorSeries.wall));
  return 0;
}
