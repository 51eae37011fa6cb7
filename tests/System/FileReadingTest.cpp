// Files read by name: only a regular file is opened and read; anything else under the name
// is refused at once with what it is, never waited on nor read.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "System/FileReading.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ORN::System::SReadFailure;

TEST(FileReading, OnlyRegularFilesAreOpenedAndRead) {
  ORN::Test::TempDir dir;
  ORN::Test::WriteFile(dir / "file", "the bytes");
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "gone", dir / "dangling");
  fs::create_directory(dir / "folder");
  ORN::Test::CNamedPipe pipe(dir / "pipe");
  ORN::Test::MakeSocket(dir / "socket");
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink(dir / "pipe", dir / "to-pipe");

  struct Case {
    const char* what;
    fs::path path;
    int error;         // 0: read
    const char* text;  // the failure's text
    mode_t type;       // what OpenRegularFile finds under the name
  };
  const Case cases[] = {
      {"a regular file", dir / "file", 0, "", S_IFREG},
      {"a link to one", dir / "link", 0, "", S_IFREG},
      {"a missing file", dir / "missing", ENOENT, "No such file or directory", 0},
      {"a link to nothing", dir / "dangling", ENOENT, "No such file or directory", 0},
      {"a folder", dir / "folder", EISDIR, "a folder, not a file", S_IFDIR},
      {"a named pipe", dir / "pipe", ENXIO, "a named pipe, not a file", S_IFIFO},
      {"a link to a named pipe", dir / "to-pipe", ENXIO, "a named pipe, not a file", S_IFIFO},
      {"a socket", dir / "socket", ENXIO, "a socket, not a file", S_IFSOCK},
      {"/dev/zero", "/dev/zero", ENXIO, "a device, not a file", S_IFCHR},
      {"a link to /dev/zero", dir / "zero", ENXIO, "a device, not a file", S_IFCHR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mode_t type = 07777;
    const int fd = ORN::System::OpenRegularFile(c.path.c_str(), &type);
    EXPECT_EQ(fd >= 0 ? 0 : errno, c.error);
    EXPECT_EQ(type, c.type);
    if (fd >= 0) {
      // Blocking again, and not passed on to programs the game starts.
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
      ::close(fd);
    }

    SReadFailure failure;
    std::string bytes = "before";
    EXPECT_EQ(ORN::System::ReadFileBytes(c.path, &bytes, 100, &failure), c.error == 0);
    EXPECT_EQ(bytes, c.error == 0 ? "the bytes" : "");
    if (c.error != 0) {
      EXPECT_EQ(failure.error, c.error);
      EXPECT_EQ(failure.Text(), c.text);
      EXPECT_FALSE(failure.opened);
    }

    SReadFailure streamFailure;
    std::FILE* stream = ORN::System::OpenFileStreamToRead(c.path, &streamFailure);
    EXPECT_EQ(stream != nullptr, c.error == 0);
    if (stream) {
      char first[4] = {};
      EXPECT_EQ(std::fread(first, 1, 3, stream), 3u);
      EXPECT_STREQ(first, "the");
      std::fclose(stream);
    } else {
      EXPECT_EQ(streamFailure.Text(), c.text);
    }
  }
  EXPECT_FALSE(pipe.WasWaitedOn());
}

TEST(FileReading, AReadStopsAtItsLimit) {
  ORN::Test::TempDir dir;
  ORN::Test::WriteFile(dir / "file", std::string(130000, 'x') + std::string(70000, 'y'));
  std::string bytes;
  ASSERT_TRUE(ORN::System::ReadFileStart(dir / "file", &bytes, 70000));
  EXPECT_EQ(bytes, std::string(70000, 'x'));
  bool cut = false;
  ASSERT_TRUE(ORN::System::ReadFileEnd(dir / "file", &bytes, 70000, &cut));
  EXPECT_EQ(bytes, std::string(70000, 'y'));
  EXPECT_TRUE(cut);
  ASSERT_TRUE(ORN::System::ReadFileEnd(dir / "file", &bytes, 200000, &cut));
  EXPECT_EQ(bytes.size(), 200000u);
  EXPECT_FALSE(cut);
  ASSERT_TRUE(ORN::System::ReadFileBytes(dir / "file", &bytes, 200000));
  EXPECT_EQ(bytes.size(), 200000u);
  // The kernel's files report no size, and are read all the same.
  ASSERT_TRUE(ORN::System::ReadFileBytes("/proc/self/status", &bytes, 1 << 20));
  EXPECT_NE(bytes.find("Pid:"), std::string::npos);
}

// A file beyond the bound of its kind is refused like a damaged one, with its size, and no
// more of it is read than the bound: none of one known to be beyond it, one byte more of
// one that grows beyond it while it is read.
TEST(FileReading, AFileBeyondItsBoundIsRefused) {
  ORN::Test::TempDir dir;
  ORN::Test::MakeSparseFile(dir / "huge");
  ORN::Test::WriteFile(dir / "over", std::string(100001, 'x'));
  ORN::Test::WriteFile(dir / "at", std::string(100000, 'x'));
  struct Case {
    const char* what;
    fs::path path;
    std::size_t bound;
    const char* text;  // the failure's text; null: read whole
  };
  const Case cases[] = {
      {"a file that no memory holds", dir / "huge", 4 << 20,
       "File too large: 68719476736 bytes, more than the 4194304 bytes such a file may hold"},
      {"a byte beyond the bound", dir / "over", 100000,
       "File too large: 100001 bytes, more than the 100000 bytes such a file may hold"},
      {"as long as the bound", dir / "at", 100000, nullptr},
      // The kernel reports no size for its files: only reading them finds their length, as
      // it finds what a file grew by while it was read.
      {"more than it said", "/proc/self/status", 100, "File too large: more than the 100 bytes such a file may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SReadFailure failure;
    std::string bytes = "before";
    EXPECT_EQ(ORN::System::ReadFileBytes(c.path, &bytes, c.bound, &failure), c.text == nullptr);
    if (c.text) {
      EXPECT_EQ(bytes, "");
      EXPECT_EQ(failure.error, EFBIG);
      EXPECT_TRUE(failure.opened);
      EXPECT_EQ(failure.Text(), c.text);
    } else {
      EXPECT_EQ(bytes.size(), c.bound);
    }
  }
  // Nothing asks for the huge file's size in memory, nor even for the bound's worth.
  const long growthKiB = ORN::Test::PeakGrowthInChild([&] {
    std::string bytes;
    return !ORN::System::ReadFileBytes(dir / "huge", &bytes, 4 << 20) && errno == EFBIG;
  });
  EXPECT_GE(growthKiB, 0);
  EXPECT_LT(growthKiB, 4096);
}

}  // namespace
