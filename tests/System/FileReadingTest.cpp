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
    EXPECT_EQ(ORN::System::ReadFileBytes(c.path, &bytes, &failure), c.error == 0);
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
  ORN::Test::WriteFile(dir / "file", std::string(200000, 'x'));
  std::string bytes;
  ASSERT_TRUE(ORN::System::ReadFileBytes(dir / "file", &bytes, nullptr, 70000));
  EXPECT_EQ(bytes, std::string(70000, 'x'));
  ASSERT_TRUE(ORN::System::ReadFileBytes(dir / "file", &bytes));
  EXPECT_EQ(bytes.size(), 200000u);
  // The kernel's files report no size, and are read all the same.
  ASSERT_TRUE(ORN::System::ReadFileBytes("/proc/self/status", &bytes));
  EXPECT_NE(bytes.find("Pid:"), std::string::npos);
}

}  // namespace
