#pragma once
// What the resource tests share: a recording low-level engine in place of the real one,
// picture files on disk that it "decodes" to test textures, the log of the test's own
// and a count of failure hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/FakeLLE.h"
#include "tests/support/LogText.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class CRecordingLLE : public FakeLLE {
 public:
  unsigned char* Resource_Load(const std::string& name, std::size_t* size, std::size_t bound) override {
    resourceLoads.push_back(name);
    return FakeLLE::Resource_Load(name, size, bound);
  }
  lleTexture Texture_Load(const char* name, std::size_t size, bool mipmap) override {
    if (size != 0) ++memoryTextureLoads;
    return FakeLLE::Texture_Load(name, size, mipmap);
  }
  std::vector<std::string> resourceLoads;
  int memoryTextureLoads = 0;
};

class ResourceTest : public ::testing::Test {
 protected:
  ResourceTest() {
    CLog::Instance().SetFilePath(logDir / "Log.log");
    SetFailureHook([this] { ++failures; });
  }
  ~ResourceTest() override {
    SetFailureHook(nullptr);
    CLog::Instance().Close();
  }

  // The generic text of a path below the test folder.
  std::string Name(const std::string& relative) const { return (dir / relative).generic_string(); }
  // A picture file on disk that loads as a texture of the given size (a new id each).
  lleTexture AddPicture(const std::string& relative, int width = 64, int height = 64) {
    WriteFile(dir / relative, "picture");
    const lleTexture texture = lle.AddTexture(++lastId_, width, height, width, height);
    lle.textureFiles[Name(relative)] = texture;
    return texture;
  }
  int Loads(const std::string& relative) const {
    int count = 0;
    for (const std::string& name : lle.loadedTextures) count += name == Name(relative) ? 1 : 0;
    return count;
  }
  int Frees(lleTexture texture) const {
    int count = 0;
    for (const lleTexture freed : lle.freedTextures) count += freed == texture ? 1 : 0;
    return count;
  }
  // The log's lines after the machine report.
  std::string Log() const { return LogAfterMachineReport(ReadFile(logDir / "Log.log")); }
  // An error report: "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const { return HasErrorReport(Log(), text); }
  bool LoggedWarning(const std::string& text) const { return HasWarning(Log(), text); }

  CRecordingLLE lle;
  ScopedStandIn standIn{&lle};
  TempDir dir;
  TempDir logDir;
  int failures = 0;

 private:
  int lastId_ = 100;
};

}  // namespace Test
}  // namespace ORN
