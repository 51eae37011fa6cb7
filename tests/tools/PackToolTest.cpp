/*
 * Runs the real pack tool as a child process and checks its exit code, its printed text and the
 * pack it leaves. The fixture lays out a small game folder in a temporary directory and owns a
 * resource loader pointed at it. A test packs the loose files, hides them, attaches the pack and
 * loads by resource name, so what comes back can only be the pack's content. The hiding has to
 * follow the packing, since the tool reads the loose files.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <optional>
#include <string>
#include <vector>

#include "Packs/PackNames.h"
#include "System/FileBounds.h"
#include "System/Paths.h"
#include "lle/lleResourcePacks.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

// Runs the pack tool with the arguments; its exit code, -1 when it did not end normally.
// What it prints goes to the file output.
int RunPackTool(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  std::vector<std::string> words = {ORN_PACK_TOOL};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of words, so words must not change until the child has
  // been started.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in order: stdout is opened on the file first, then stderr is made a copy of
  // it. Truncation means that the file holds the last run only.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  // posix_spawn returns an error number instead of setting errno, so anything but 0 means that no
  // child was started.
  const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class PackTool : public ::testing::Test {
 protected:
  PackTool() : packs_(index_) {
    // Appending an empty path adds a trailing separator to the folder name.
    packs_.SetApplicationFolder(ORN::System::AnsiFromPath(game_ / ""));
    WriteFile(game_ / "assets/Scripts/Main.lua", "print('main')");
    WriteFile(game_ / "assets/Text/text.txt", std::string(3000, 't'));
    WriteFile(game_ / "assets/empty.bin", "");
  }

  int Run(const std::vector<std::string>& arguments) { return RunPackTool(arguments, dir_ / "output.txt"); }
  std::string Printed() const { return ReadFile(dir_ / "output.txt"); }

  // Copies the loader's buffer and frees it. nullopt means that the load failed, while an empty
  // file gives an empty string.
  std::optional<std::string> Load(const std::string& name) {
    std::size_t size = 0;
    unsigned char* buffer = packs_.Load(name, &size, ORN::System::FileBound::kGameFile);
    if (!buffer) return std::nullopt;
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    lleResourcePacks::Free(buffer);
    return bytes;
  }

  // Makes the loose files disappear, so that every load has to come from the pack.
  void HideLooseFiles() { std::filesystem::rename(game_ / "assets", game_ / "hidden"); }

  // The order of the members matters: game_ is built from dir_, and packs_ is constructed with
  // index_.
  ORN::Test::TempDir dir_;
  std::filesystem::path game_ = dir_ / "game";
  llePackIndex index_;
  lleResourcePacks packs_;
};

TEST_F(PackTool, BuildsAPackWithTheBuiltInPasswordThatTheLoaderReads) {
  const std::string pack = (dir_ / "data.pak").string();
  ASSERT_EQ(Run({"--root", game_.string(), pack, (game_ / "assets").string()}), 0) << Printed();
  EXPECT_NE(Printed().find("3 files"), std::string::npos) << Printed();
  HideLooseFiles();
  ASSERT_TRUE(packs_.AttachPack(pack, ""));
  EXPECT_EQ(Load("assets/Scripts/Main.lua"), std::nullopt);  // encrypted, and no password given
  // Detaches the pack attached without a password, so that the next loads use the new attachment
  // alone.
  packs_.RemoveAll();
  ASSERT_TRUE(packs_.AttachPack(pack, "Qv7rN-kE2wz.Ht9Lp"));
  EXPECT_EQ(Load("assets/Scripts/Main.lua"), "print('main')");
  // Upper case and backslashes must lead to the same entry as the name the file was packed under.
  EXPECT_EQ(Load("ASSETS\\TEXT\\TEXT.TXT"), std::string(3000, 't'));
  EXPECT_EQ(Load("assets/empty.bin"), "");
}

TEST_F(PackTool, TakesAPasswordFromAFileOrNone) {
  WriteFile(dir_ / "password.txt", "from a file\n");
  // The CRLF ending and the blank line are deliberate: both listed files must still be found. The
  // password file's newline likewise must not become part of the password.
  WriteFile(dir_ / "list.txt", (game_ / "assets/Scripts/Main.lua").string() + "\r\n\n" +
                                   (game_ / "assets/empty.bin").string() + "\n");
  const std::string locked = (dir_ / "locked.pak").string();
  const std::string plain = (dir_ / "plain.pak").string();
  ASSERT_EQ(Run({"--root", game_.string(), "--password-file", (dir_ / "password.txt").string(), "--list",
                 (dir_ / "list.txt").string(), locked}),
            0)
      << Printed();
  EXPECT_EQ(Printed().find("from a file"), std::string::npos) << "the password is never printed";
  ASSERT_EQ(Run({"--root", game_.string(), "--no-password", "--store", "--verbose", plain,
                 (game_ / "assets/Text").string()}),
            0)
      << Printed();
  // The expected key is made from the lower-case name although the tool prints the name as it is
  // on disk, so this also checks that keys ignore case.
  EXPECT_NE(Printed().find("assets/Text/text.txt -> " + ORN::Pack::KeyOf("assets/text/text.txt")), std::string::npos)
      << Printed();
  HideLooseFiles();
  ASSERT_TRUE(packs_.AttachPack(locked, "from a file"));
  ASSERT_TRUE(packs_.AttachPack(plain, ""));
  EXPECT_EQ(Load("assets/Scripts/Main.lua"), "print('main')");
  EXPECT_EQ(Load("assets/empty.bin"), "");
  EXPECT_EQ(Load("assets/Text/text.txt"), std::string(3000, 't'));
}

TEST_F(PackTool, FailsClearlyWithoutWritingAPack) {
  const std::string pack = (dir_ / "bad.pak").string();
  struct Case {
    std::vector<std::string> arguments;
    int code;
    const char* message;
  };
  // Code 2 stands for a command line that makes no sense, code 1 for a problem met with the files.
  // A lone pack path counts as the output and leaves no sources. In the last row the clash of
  // options is reported before the missing password file would be opened.
  const Case cases[] = {
      {{}, 2, "usage"},
      {{pack}, 2, "nothing to pack"},
      {{"--frobnicate", pack, game_.string()}, 2, "unknown option"},
      {{"--root"}, 2, "needs a folder"},
      {{"--root", game_.string(), pack, (game_ / "missing").string()}, 1, "no such file"},
      {{"--root", (game_ / "assets/Text").string(), pack, (game_ / "assets").string()}, 1, "not inside the root"},
      {{"--password-file", (dir_ / "none.txt").string(), pack, game_.string()}, 1, "cannot read the password"},
      {{"--no-password", "--password-file", (dir_ / "none.txt").string(), pack, game_.string()}, 2, "one password"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments), c.code) << c.message;
    EXPECT_NE(Printed().find(c.message), std::string::npos) << Printed();
    // All cases share one pack path, so a file left by one of them would fail the following ones
    // too.
    EXPECT_FALSE(std::filesystem::exists(pack)) << c.message;
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(Printed().find("usage: orn-pack"), std::string::npos);
}

}  // namespace
