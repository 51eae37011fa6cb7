#pragma once
// For as long as it lives: the log written into a temporary folder of its own, and every
// error report counted.

#include <string>

#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class CLogCapture {
 public:
  CLogCapture() {
    CLog::Instance().SetFilePath(dir_ / "Log.log");
    SetFailureHook([this] { ++failures; });
  }
  ~CLogCapture() {
    SetFailureHook(nullptr);
    CLog::Instance().Close();
  }
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;

  std::string Text() const { return ReadFile(dir_ / "Log.log"); }
  bool Has(const std::string& text) const { return Text().find(text) != std::string::npos; }

  int failures = 0;  // error reports so far

 private:
  TempDir dir_;
};

}  // namespace Test
}  // namespace ORN
