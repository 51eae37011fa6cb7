#pragma once
// Runs the real game program on a game folder made by a test: the program is copied
// beside the folder's config.json and assets/, since the engine works from its own
// folder, and run in a child process with the test's user folders and a time limit.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/EngineCallbackDefaults.h"

namespace ORN {
namespace Test {

struct GameRun {
  int exitCode = -1;     // the program's exit status; -1 when it did not end by itself
  int signal = 0;        // the signal that ended it, if any
  bool timedOut = false;
  std::string output;    // standard output and standard error together
};

class GameFolder {
 public:
  // A new folder under `root` with a config.json naming the studio and application
  // folders, an assets/Scripts folder and the two string tables.
  explicit GameFolder(const std::filesystem::path& root);
  // A copy of an existing game folder under `root`.
  GameFolder(const std::filesystem::path& root, const std::filesystem::path& source);

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (creating its folders).
  void Write(const std::string& relativePath, const std::string& bytes) const;
  void WriteScript(const std::string& name, const std::string& lua) const {
    Write("assets/Scripts/" + name, lua);
  }

  // Runs the program with the arguments; kills it after `seconds`. The program gets an X
  // display of its own (a fresh Xvfb), so that windows of tests running side by side never
  // take its focus, unless UseSharedDisplay, UseDisplay or UseNoDisplay was called. It always runs
  // with ORN_NONINTERACTIVE set, whatever the test's own environment, so that no message
  // box can hold it.
  GameRun Run(const std::vector<std::string>& arguments = {}, double seconds = 60.0) const;
  // Runs later programs on the test's own display ($DISPLAY), for tests that drive it.
  void UseSharedDisplay() { display_ = Display::Shared; }
  // Runs later programs on the named X display (":12"), for tests that make their own.
  void UseDisplay(const std::string& name) {
    display_ = Display::Named;
    displayName_ = name;
  }
  // Runs later programs with no display at all: DISPLAY, WAYLAND_DISPLAY and
  // SDL_VIDEODRIVER are not passed on.
  void UseNoDisplay() { display_ = Display::None; }
  // Sets a variable of the later programs' environment, over the test's own.
  void SetVariable(const std::string& name, const std::string& value) { variables_.push_back(name + "=" + value); }
  // Ends later programs that take more memory than this, for tests of runs that could
  // otherwise take all the machine has: their address space is limited, or in sanitizer
  // builds, whose shadow memory needs a vast address space, their resident memory.
  void LimitMemory(std::size_t megabytes) { memoryLimit_ = megabytes; }

  // The storage folder the program uses under the test's XDG_DATA_HOME.
  std::filesystem::path StorageFolder(const std::string& buildKind = "Release") const;

  static constexpr const char* kStudio = "Test Studio";
  static constexpr const char* kApplication = "Test Game";

 private:
  enum class Display { Private, Shared, None, Named };

  std::filesystem::path path_;
  Display display_ = Display::Private;
  std::string displayName_;
  std::vector<std::string> variables_;
  std::size_t memoryLimit_ = 0;
};

// Lua text of a test game's whole frame: the start-up defaults (kEngineCallbackDefaults),
// an application manager "App" whose methods other than StartApplication do nothing (the
// test defines `App:StartApplication`), and `Out(...)`, which writes its arguments as
// text, joined by blanks, as one line of the file `outputFile` in the game's folder.
std::string QuietApplicationManager(const std::string& outputFile);

// The program under test (the build's Game executable).
std::filesystem::path GameExecutable();
// The sample game assembled by the build.
std::filesystem::path SampleGameFolder();

}  // namespace Test
}  // namespace ORN
