#pragma once
// A virtual X server (Xvfb) of a test's own, with a screen of the size the test needs, bare
// or with a window manager: openbox, metacity, fluxbox or twm, which frame windows each in
// their own way (a visible frame, one with invisible borders, a plain X border) and answer
// full-screen requests or not, or GNOME's (mutter) or KDE's (kwin), which also composite the
// screen and fit a new window onto it. Both live as long as the object.

#include <sys/types.h>

#include <memory>
#include <string>

#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class PrivateDisplay {
 public:
  PrivateDisplay(int width = 1280, int height = 1024);
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // The display's name, as DISPLAY takes it (":12").
  const std::string& Name() const { return name_; }
  // Starts the window manager ("openbox", "metacity", "fluxbox", "twm", "mutter" or "kwin")
  // on the display and waits until it manages windows; false when it did not.
  bool StartWindowManager(const std::string& manager = "openbox");
  // Whether the window manager started here still runs.
  bool WindowManagerRunning();

 private:
  void Stop();

  pid_t server_ = 0;
  pid_t manager_ = 0;
  std::string name_;
  std::unique_ptr<TempDir> home_;  // the window manager's own home, for what it writes there
};

}  // namespace Test
}  // namespace ORN
