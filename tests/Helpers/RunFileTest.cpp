/*
 * Starts a real probe program through RunFile and checks what it received and which files remain.
 * The fixture loads the probe's bytes, and the tests place them on disk, in a pack or behind a
 * fake unpacking step. RunFile gets its user data folder and that unpacking step from the two
 * callbacks passed to SetRunFileServices. The probe writes its arguments to the file named by
 * ORN_PROBE_OUT, and the tests compare that text with the log, the failure count and the recorded
 * extractions.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Helpers/DirectoryListing.h"
#include "Helpers/RunFile.h"
#include "tests/Helpers/FileTestSupport.h"

namespace {

namespace FS = ORN::FS;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

class RunFileTest : public ORN::Test::FileHelpersTest {
 protected:
  void SetUp() override {
    FileHelpersTest::SetUp();
    probe = ReadFile(ORN_ARGUMENT_PROBE);
    ASSERT_FALSE(probe.empty());
    setenv("ORN_PROBE_OUT", (dir / "probe.out").c_str(), 1);
    // The probe inherits the environment of this process, so an exit code set by an earlier test
    // must not carry over.
    unsetenv("ORN_PROBE_EXIT");
    std::filesystem::create_directories(userData);
    FS::SetRunFileServices({[this] { return userData; },
                            [this](const std::filesystem::path& archive, const std::filesystem::path& folder) {
                              // The call is recorded before the archive is looked for, so a failed
                              // attempt shows up too. The program is named after the archive:
                              // "Setup.Zip" yields "Setup.exe".
                              extracted.push_back(archive.generic_string() + " -> " + folder.generic_string());
                              if (!std::filesystem::exists(archive)) return false;
                              // Stands in for the archive: the installer and a file beside it.
                              WriteFile(folder / (archive.stem().string() + ".exe"), probe);
                              WriteFile(folder / "readme.txt", "read me");
                              return true;
                            }});
  }
  void TearDown() override {
    // Both callbacks hold this, so they are replaced before the fixture is destroyed.
    FS::SetRunFileServices({});
    unsetenv("ORN_PROBE_OUT");
    FileHelpersTest::TearDown();
  }
  // What the probe received, run by run: the argument count, then the arguments.
  std::string Runs() { return ReadFile(dir / "probe.out"); }

  // dir belongs to the base class and is therefore built before this initialiser uses it. The
  // folder itself is made in SetUp.
  std::filesystem::path userData = dir / "UserData";
  std::string probe;
  std::vector<std::string> extracted;
};

TEST_F(RunFileTest, ArgumentTextReachesTheProgramAsOneArgument) {
  FS::RunFile(ORN_ARGUMENT_PROBE, " -silent");
  FS::RunFile(ORN_ARGUMENT_PROBE, "");
  // No shell sees the text: its separators and quotes are plain characters.
  FS::RunFile(ORN_ARGUMENT_PROBE, "a; touch \"" + (dir / "hacked").string() + "\" && x");
  // The runs add up in one file: "1" and "-silent" without its leading blank, then "0" because
  // empty text gives no argument, then "1" and the whole third text.
  EXPECT_EQ(Runs(), "1\n-silent\n0\n1\na; touch \"" + (dir / "hacked").string() + "\" && x\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
  EXPECT_EQ(failures, 0);
}

TEST_F(RunFileTest, ProgramOnDiskRunsInPlace) {
  setenv("ORN_PROBE_EXIT", "3", 1);
  FS::RunFile(ORN_ARGUMENT_PROBE, "x");
  EXPECT_EQ(Runs(), "1\nx\n");
  EXPECT_TRUE(std::filesystem::exists(ORN_ARGUMENT_PROBE));
  EXPECT_TRUE(FS::ListDirectory(userData).empty());
  // The logged exit code shows that RunFile waits for the program to end, which is also why the
  // tests can read the probe's output right after the call.
  EXPECT_NE(Log().find("Warning: " + std::string(ORN_ARGUMENT_PROBE) + " - program ended with code 3"),
            std::string::npos)
      << Log();
}

TEST_F(RunFileTest, ProgramInAPackIsCopiedOutRunAndRemoved) {
  packs.Add("Setup/saver.scr", probe);
  FS::RunFile("Setup/saver.scr", " -silent");
  EXPECT_EQ(Runs(), "1\n-silent\n");
  // An empty folder means that the copy does not outlive the run.
  EXPECT_TRUE(FS::ListDirectory(userData).empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(RunFileTest, ArchiveOnDiskIsUnpackedAndItsProgramRunAndRemoved) {
  // The mixed-case extension checks that an archive is recognised whatever the case of its name.
  WriteFile(dir / "Setup.Zip", "an archive");
  FS::RunFile(dir / "Setup.Zip", " -silent");
  EXPECT_EQ(extracted, std::vector<std::string>{(dir / "Setup.Zip").generic_string() + " -> " + userData.generic_string()});
  EXPECT_EQ(Runs(), "1\n-silent\n");
  EXPECT_EQ(FS::ListDirectory(userData), std::vector<std::string>{"readme.txt"});  // the rest stays
  EXPECT_TRUE(std::filesystem::exists(dir / "Setup.Zip"));
}

TEST_F(RunFileTest, ArchiveInAPackIsCopiedOutUnpackedAndCleanedUp) {
  packs.Add("Extras/Saver.zip", "an archive");
  FS::RunFile("Extras/Saver.zip", "");
  // The archive handed to the unpacker lies in the user data folder, so it was copied out of the
  // pack first. Afterwards that copy and the program are gone, and the readme stays.
  EXPECT_EQ(extracted, std::vector<std::string>{(userData / "Saver.zip").generic_string() + " -> " +
                                                userData.generic_string()});
  EXPECT_EQ(Runs(), "0\n");
  EXPECT_EQ(FS::ListDirectory(userData), std::vector<std::string>{"readme.txt"});
}

TEST_F(RunFileTest, MissingFileIsReportedAndNothingRuns) {
  FS::RunFile(dir / "missing.exe", "-x");
  FS::RunFile(dir / "missing.zip", "-x");
  EXPECT_TRUE(Reported((dir / "missing.exe").generic_string() + " - file doesn't exists.")) << Log();
  EXPECT_TRUE(Reported((dir / "missing.zip").generic_string() + " - file doesn't exists.")) << Log();
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Runs(), "");
  // The fixture's unpacker records each call, so an empty list shows that the missing archive was
  // noticed before unpacking.
  EXPECT_TRUE(extracted.empty());
}

TEST_F(RunFileTest, FileThatIsNoProgramFailsToStartWithALogLine) {
  // The file exists and so passes the check for missing files; it is the start itself that fails.
  // The system's reason after the colon is not compared.
  WriteFile(dir / "notes.txt", "no program");
  FS::RunFile(dir / "notes.txt", "");
  EXPECT_NE(Log().find("Error:   " + (dir / "notes.txt").generic_string() + " - can't run file: "), std::string::npos)
      << Log();
}

TEST_F(RunFileTest, ArchiveThatCannotBeUnpackedRunsNothing) {
  // This is the name the unpacked program would have, so a run that ignored the failed unpacking
  // would start it and leave probe output.
  WriteFile(userData / "Setup.exe", probe);  // left from an earlier run
  FS::SetRunFileServices({[this] { return userData; },
                          [](const std::filesystem::path&, const std::filesystem::path&) { return false; }});
  WriteFile(dir / "Setup.zip", "broken");
  FS::RunFile(dir / "Setup.zip", "");
  EXPECT_EQ(Runs(), "");
  EXPECT_TRUE(Reported((dir / "Setup.zip").generic_string() + " - archive can't be unpacked.")) << Log();
}

}  // namespace
