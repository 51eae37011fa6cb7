#pragma once
// What the file-helper tests share: packed files held in memory in place of the
// low-level engine's packs, a log file of the test's own, and a count of failure hooks.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/LogText.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class CMemoryPacks : public IResourceSource {
 public:
  bool IsPacked(const std::string& name) override { return entries_.count(name) != 0 || broken_.count(name) != 0; }
  bool Load(const std::string& name, std::string* bytes) override {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return false;
    *bytes = found->second;
    return true;
  }
  void Add(const std::string& name, const std::string& bytes) { entries_[name] = bytes; }
  // Known to the index, but its entry cannot be read.
  void AddBroken(const std::string& name) { broken_[name] = true; }

 private:
  std::map<std::string, std::string> entries_;
  std::map<std::string, bool> broken_;
};

class FileHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetResourceSource(&packs);
    CLog::Instance().SetFilePath(logDir / "Log.log");
    SetFailureHook([this] { ++failures; });
  }
  void TearDown() override {
    SetFailureHook(nullptr);
    CLog::Instance().Close();
    SetResourceSource(nullptr);
  }
  // The log's lines after the machine report.
  std::string Log() const { return LogAfterMachineReport(ReadFile(logDir / "Log.log")); }
  bool LoggedError(const std::string& text) const { return Log().find("Error:   " + text + "\n") != std::string::npos; }
  // An error report: "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const { return HasErrorReport(Log(), text); }

  TempDir dir;
  TempDir logDir;
  CMemoryPacks packs;
  int failures = 0;
};

}  // namespace Test
}  // namespace ORN
