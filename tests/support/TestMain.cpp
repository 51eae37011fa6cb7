// Every test program starts here: the user's folders point into a temporary folder of
// its own, so no test ever touches the real home.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its GL driver when the last display connection closes. The leak checker
// runs later, at exit, and can then no longer name the library of the few blocks the
// driver keeps for good, so no suppression matches them. In sanitizer builds the
// software driver is loaded here and never unloaded.
void KeepTheGlDriverLoaded() {
  void* glx = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
  link_map* map = nullptr;
  if (!glx || dlinfo(glx, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return;
  const auto driver = std::filesystem::path(map->l_name).parent_path() / "dri" / "swrast_dri.so";
  dlopen(driver.c_str(), RTLD_LAZY | RTLD_NODELETE);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  KeepTheGlDriverLoaded();
#endif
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
