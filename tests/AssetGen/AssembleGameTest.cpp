// The build step that assembles the playable game folder mirrors the game's files and
// the generated assets, and removes what neither holds any more.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// POSIX leaves this declaration to the program; it passes the test's own environment on to the
// child.
extern char** environ;

namespace ORN {
namespace Test {
namespace {

class AssembleGameTest : public ::testing::Test {
 protected:
  std::filesystem::path Source() const { return dir_ / "source"; }
  std::filesystem::path Generated() const { return dir_ / "generated"; }
  std::filesystem::path Destination() const { return dir_ / "game"; }

  // Runs the script; true when it succeeds.
  bool Assemble() const {
    // CMake reads the -D definitions before it runs the script, so they stand ahead of -P. Each
    // path is one argument and no shell is involved, so spaces need no quoting.
    const std::vector<std::string> args = {ORN_CMAKE_COMMAND, "-DSOURCE=" + Source().string(),
                                           "-DGENERATED=" + Generated().string(),
                                           "-DDESTINATION=" + Destination().string(), "-P", ORN_ASSEMBLE_SCRIPT};
    // Holds pointers into the strings of args, which therefore must outlive the spawn; the list
    // ends with a null, as posix_spawn requires.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the command has to be a path to the executable. Failure
    // comes back as a non-zero result, not through errno.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // The exit code means something only after a normal exit; a child killed by a signal counts as
    // a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  TempDir dir_;
};

TEST_F(AssembleGameTest, MirrorsGameFilesAndGeneratedAssets) {
  WriteFile(Source() / "config.json", "{}");
  WriteFile(Source() / "assets/Scripts/ApplicationManager.lua", "-- v1");
  // The only file in Screens, so that its removal later leaves a folder with nothing to hold.
  WriteFile(Source() / "assets/Scripts/Screens/Old.lua", "-- old");
  WriteFile(Generated() / "Texture/a.png", "png");
  // ASSERT, not EXPECT: after a failed run the checks on the destination would say nothing.
  ASSERT_TRUE(Assemble());
  EXPECT_EQ(ReadFile(Destination() / "config.json"), "{}");
  EXPECT_EQ(ReadFile(Destination() / "assets/Scripts/ApplicationManager.lua"), "-- v1");
  // Generated files land under assets, so Texture/a.png becomes assets/Texture/a.png, while the
  // source tree keeps its own layout.
  EXPECT_EQ(ReadFile(Destination() / "assets/Texture/a.png"), "png");

  // A changed source comes through; a removed one (with its folder), a generated asset
  // no longer made and a file that nobody makes go away.
  WriteFile(Source() / "assets/Scripts/ApplicationManager.lua", "-- v2");
  WriteFile(Source() / "assets/Scripts/New.lua", "-- new");
  std::filesystem::remove(Source() / "config.json");
  std::filesystem::remove_all(Source() / "assets/Scripts/Screens");
  std::filesystem::remove(Generated() / "Texture/a.png");
  WriteFile(Generated() / "Texture/b.png", "png b");
  // Written straight into the destination, so neither input folder accounts for it.
  WriteFile(Destination() / "stray.txt", "stray");
  ASSERT_TRUE(Assemble());
  EXPECT_EQ(ReadFile(Destination() / "assets/Scripts/ApplicationManager.lua"), "-- v2");
  EXPECT_EQ(ReadFile(Destination() / "assets/Scripts/New.lua"), "-- new");
  EXPECT_EQ(ReadFile(Destination() / "assets/Texture/b.png"), "png b");
  EXPECT_FALSE(std::filesystem::exists(Destination() / "config.json"));
  EXPECT_FALSE(std::filesystem::exists(Destination() / "assets/Texture/a.png"));
  EXPECT_FALSE(std::filesystem::exists(Destination() / "stray.txt"));
  EXPECT_FALSE(std::filesystem::exists(Destination() / "assets/Scripts/Screens")) << "emptied folders go too";
}

// Both files map to assets/Texture/a.png in the game folder, one from each input.
TEST_F(AssembleGameTest, RefusesAGameFileThatAGeneratedAssetWouldReplace) {
  WriteFile(Source() / "assets/Texture/a.png", "drawn by hand");
  WriteFile(Generated() / "Texture/a.png", "generated");
  EXPECT_FALSE(Assemble());
  // Neither version may be there: the run has to fail without choosing one of them.
  EXPECT_FALSE(std::filesystem::exists(Destination() / "assets/Texture/a.png"));
}

}  // namespace
}  // namespace Test
}  // namespace ORN
