// The game's entry point.

#include <malloc.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "Log/Log.h"
#include "System/Utilities/MessageBoxes.h"
#include "src/Base/GameApp.h"
#include "src/CommandLine.h"
#include "src/TestFault.h"

// A pure virtual call becomes an ordinary error that reaches the handlers below.
extern "C" void __cxa_pure_virtual() {
  throw std::runtime_error("Pure virtual function call. Custom handler executed.");
}

namespace {

int Fail(const std::string& text) {
  ORN::ShowMessageBox(text, "Error", 0, false);
  ORN::CLog::Instance().Error(text);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // glibc would otherwise hand the renderer's per-frame memory back to the kernel every
  // frame and fault it in again, which makes software rendering several times slower.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

  const std::string testFault = ReadTestFault();
  try {
    const bool streaming = IsStreamingCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    CGameApp application(streaming);
    if (application.Init()) {
      RaiseTestFault(testFault);
      application.Run();
    }
  } catch (const std::exception& e) {
    return Fail(e.what());
  } catch (...) {
    return Fail("Unknown exception in main() function");
  }
  return 0;
}
