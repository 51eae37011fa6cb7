#pragma once
// A virtual X server (Xvfb) of a test's own, with a screen of the size the test needs, bare
// or with a window manager (openbox). Both live as long as the object.

#include <sys/types.h>

#include <string>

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
  // Starts openbox on the display and waits until it manages windows; false when it did not.
  bool StartWindowManager();
  // Whether the window manager started here still runs.
  bool WindowManagerRunning();

 private:
  void Stop();

  pid_t server_ = 0;
  pid_t manager_ = 0;
  std::string name_;
};

}  // namespace Test
}  // namespace ORN
