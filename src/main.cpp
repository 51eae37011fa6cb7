// The game's entry point.

#include <malloc.h>

#include "lle/lle.h"

namespace {

// Until the engine core stands, the program opens the game window and runs the frame
// loop until the window is closed or Escape is pressed.
class WindowOnly final : public IlleListener {
 public:
  explicit WindowOnly(LLE& lle) : lle_(lle) {}
  bool OnFrame() override { return lle_.Input_KeyDown(27); }
  bool OnRender() override { return true; }

 private:
  LLE& lle_;
};

}  // namespace

int main() {
  // glibc would otherwise hand the renderer's per-frame memory back to the kernel every
  // frame and fault it in again, which makes software rendering several times slower.
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

  LLE* lle = lleCreate();
  WindowOnly listener(*lle);
  lle->System_SetStateListener(lleListenerState::Listener, &listener);
  lle->System_SetStateBool(lleBoolState::Windowed, true);
  lle->System_SetStateInt(lleIntState::Fps, 60);
  lle->System_SetStateString(lleStringState::Title, "Game");
  int result = 1;
  if (lle->System_Initiate()) {
    lle->System_Start();
    result = 0;
  }
  lle->Release();
  return result;
}
