// Every test program starts here: the user's folders point into a temporary folder of
// its own, so no test ever touches the real home.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/TempDir.h"

namespace {

// The leak check runs after the graphics driver has been unloaded: memory that the
// driver's own globals still held then looks lost, in a module nobody can name any more.
// Kept loaded, the driver's memory stays reachable.
void KeepTheGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__) && defined(ORN_SOFTWARE_GL_DRIVER)
  if (std::getenv("DISPLAY")) dlopen(ORN_SOFTWARE_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  KeepTheGraphicsDriverLoaded();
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
