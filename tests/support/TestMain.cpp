// Every test program starts here: the user's folders point into a temporary folder of
// its own, so no test ever touches the real home.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Mesa unloads its software driver (and LLVM with it) when the last display connection
// closes; a few blocks it keeps until exit are then reported by the leak sanitizer from
// an unknown module, which no suppression can name. Kept loaded, the driver stays named
// and tests/support/lsan.supp covers it. Only in the sanitizer build, and where a display
// is set: without one no program opens the driver.
void KeepSoftwareGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  if (!std::getenv("DISPLAY")) return;
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri",
                             "/usr/lib/dri"}) {
    const std::string driver = std::string(folder) + "/swrast_dri.so";
    if (dlopen(driver.c_str(), RTLD_LAZY | RTLD_NODELETE)) return;
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  KeepSoftwareGlDriverLoaded();
  ::testing::InitGoogleTest(&argc, argv);
  auto home = std::make_unique<ORN::Test::TempDir>();
  const auto set = [&](const char* name, const char* folder) {
    const auto path = home->Path() / folder;
    std::filesystem::create_directories(path);
    setenv(name, path.c_str(), 1);
  };
  set("HOME", "home");
  set("XDG_DATA_HOME", "home/.local/share");
  set("XDG_STATE_HOME", "home/.local/state");
  set("XDG_CONFIG_HOME", "home/.config");
  set("XDG_DOCUMENTS_DIR", "home/Documents");
  set("XDG_DATA_DIRS", "usr/share");
  set("XDG_RUNTIME_DIR", "run");
  std::filesystem::permissions(home->Path() / "run", std::filesystem::perms::owner_all);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("ORN_NONINTERACTIVE", "1", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  const int result = RUN_ALL_TESTS();
  home.reset();
  return result;
}
