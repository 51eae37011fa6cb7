// Every test program starts here: the user's folders point into a temporary folder of
// its own, so no test ever touches the real home.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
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
#if defined(__SANITIZE_ADDRESS__)
  // Leaks are counted here rather than after the program's end: the display stays open
  // until then, and closing it unloads the graphics driver, whose own lasting blocks
  // would then look lost (and, their code unloaded, could not be told apart).
  __lsan_do_leak_check();
#endif
  return result;
}
