// The window and the frame loop, for real: a window on the test display, platform events
// injected into the real event path, and a test clock in place of the monotonic one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "System/Clock.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace {

// A clock that moves only when read or slept on.
class StepClock final : public ORN::System::IClock {
 public:
  // The step is the number of milliseconds that each reading adds.
  explicit StepClock(double step) : step_(step) {}
  // Because reading moves time on, a loop that waits by polling the clock still comes to an end,
  // and a run gives the same times whatever the machine's speed.
  double Milliseconds() override { return now_ += step_; }
  // Moves time by exactly the amount asked for and returns at once. The count lets a test tell
  // sleeping from polling.
  void Sleep(double ms) override {
    now_ += ms;
    ++sleeps;
  }
  int sleeps = 0;

 private:
  double now_ = 1000.0;
  double step_;
};

// Counts the engine's callbacks and answers them from public fields that a test sets beforehand or
// changes from within onFrame. It keeps a reference to the engine, which must be alive whenever a
// frame runs.
class RecordingListener : public IlleListener {
 public:
  explicit RecordingListener(LLE& lle) : lle_(lle) {}
  // Returning true ends the loop, so lastFrame = 25 gives exactly 25 frames. The delta is stored
  // before the test's callback runs, and lastFrame is compared after it, so the callback may still
  // change it.
  bool OnFrame() override {
    ++frames;
    deltas.push_back(lle_.Timer_GetDelta());
    if (onFrame) onFrame(frames);
    return frames >= lastFrame;
  }
  bool OnRender() override {
    ++renders;
    return true;
  }
  bool OnExitRequest() override {
    ++exitRequests;
    return allowExit;
  }
  bool OnModeToggleRequest() override {
    ++toggleRequests;
    return allowToggle;
  }
  bool OnFullScreenChanged() override {
    ++fullScreenChanges;
    return true;
  }

  int frames = 0;
  int renders = 0;
  // High enough that a loop left at this value has to end for some other reason.
  int lastFrame = 1000000;
  int exitRequests = 0;
  int toggleRequests = 0;
  int fullScreenChanges = 0;
  bool allowExit = true;
  bool allowToggle = true;
  std::vector<float> deltas;
  // Called with the frame number, counted from 1. Events pushed here reach the engine before the
  // next frame.
  std::function<void(int)> onFrame;

 private:
  LLE& lle_;
};

class WindowLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body but not TearDown, which therefore has to cope with
    // a null engine.
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "window tests need an X display (scripts/test starts one)";
    lle = lleCreate();
    listener = std::make_unique<RecordingListener>(*lle);
    lle->System_SetStateListener(lleListenerState::Listener, listener.get());
    lle->System_SetStateBool(lleBoolState::Windowed, true);
    lle->System_SetStateBool(lleBoolState::RunWhileInactive, true);  // no window manager gives focus
    lle->System_SetStateInt(lleIntState::WindowWidth, 320);
    lle->System_SetStateInt(lleIntState::WindowHeight, 240);
    // Each test keeps its settings in its own temporary directory, so a window position saved by
    // one cannot affect another.
    lle->System_SetStateString(lleStringState::SettingsFile, (dir / "config.json").c_str());
  }
  void TearDown() override {
    // Null when the display check failed or when the test has released the engine itself. The
    // listener is a member and outlives this call.
    if (lle) lle->Release();
    ORN::System::SetClock(nullptr);
  }

  // Works only between System_Initiate and the closing of the window, as the engine answers null
  // outside that time. The Push helpers that call it share this condition.
  std::uint32_t WindowId() { return lle->System_GetStateHwnd(lleWindowState::Window)->Id(); }

  // Type and state have to agree on press or release, and both the key symbol and its scancode are
  // filled in. SDL_PushEvent copies the event, so the local may go out of scope.
  void PushKey(SDL_Keycode key, Uint16 mod, bool down = true) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }

  void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = kind;
    SDL_PushEvent(&event);
  }

  ORN::Test::TempDir dir;
  LLE* lle = nullptr;
  // The engine is given only the raw pointer; the fixture owns the listener.
  std::unique_ptr<RecordingListener> listener;
};

TEST_F(WindowLoop, OpensARealWindowAndFreezesItsSize) {
  EXPECT_EQ(lle->System_GetStateHwnd(lleWindowState::Window), nullptr);
  ASSERT_TRUE(lle->System_Initiate());
  ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  window->GetClientSize(width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);

  lle->System_SetStateInt(lleIntState::WindowWidth, 800);  // the device exists now
  EXPECT_EQ(lle->System_GetStateInt(lleIntState::WindowWidth), 320);
  lle->System_SetStateHwnd(lleWindowState::Parent, window);  // too late for a parent
  EXPECT_EQ(lle->System_GetStateHwnd(lleWindowState::Parent), nullptr);

  // The title goes in as Windows-1252, where 0xE9 is an accented e, and reaches SDL as the two
  // UTF-8 bytes C3 A9.
  lle->System_SetStateString(lleStringState::Title, "Caf\xE9");
  EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(window->NativeHandle())), "Caf\xC3\xA9");
}

TEST_F(WindowLoop, PacedLoopRunsAtTheFrameRate) {
  // Small against the 20 ms that 50 frames a second allow, so a frame overshoots its time by less
  // than the half millisecond allowed below.
  StepClock clock(0.25);
  ORN::System::SetClock(&clock);
  lle->System_SetStateInt(lleIntState::Fps, 50);
  ASSERT_TRUE(lle->System_Initiate());
  listener->lastFrame = 25;
  const double start = clock.Milliseconds();
  EXPECT_TRUE(lle->System_Start());

  EXPECT_EQ(listener->frames, 25);
  // One fewer than the frames leaves room for a last frame that ends the loop without being drawn.
  EXPECT_GE(listener->renders, 24);  // paint requests render too
  for (const float delta : listener->deltas) {
    EXPECT_GE(delta, 0.020f);
    EXPECT_LT(delta, 0.0205f);
  }
  // 25 frames of 0.02 s add up to half a second.
  EXPECT_NEAR(lle->Timer_GetTime(), 0.5f, 0.01f);
  EXPECT_NEAR(clock.Milliseconds() - start, 500.0, 15.0);
  // More than ten sleeps a frame on average means that the wait is cut into short pieces.
  EXPECT_GT(clock.sleeps, 25 * 10);  // it slept through most of each frame rather than spinning
  EXPECT_FALSE(lle->System_IsActive());
}

TEST_F(WindowLoop, UnpacedFramesAreAtLeastOneMillisecondApart) {
  // At 0.1 ms a reading, about ten readings have to pass before the minimum of 1 ms is reached.
  StepClock clock(0.1);
  ORN::System::SetClock(&clock);
  ASSERT_TRUE(lle->System_Initiate());
  listener->lastFrame = 10;
  lle->System_Start();
  // Without a frame rate the loop waits by reading the clock alone.
  EXPECT_EQ(clock.sleeps, 0);
  for (const float delta : listener->deltas) EXPECT_GE(delta, 0.001f);
}

TEST_F(WindowLoop, AltEnterTogglesThroughTheListener) {
  ASSERT_TRUE(lle->System_Initiate());
  // The second toggle is pushed in frame 2 and arrives before frame 3, so four frames are enough
  // to see both.
  listener->lastFrame = 4;
  listener->onFrame = [&](int frame) {
    if (frame == 1) PushKey(SDLK_RETURN, KMOD_LALT);
    // The key pushed in frame 1 has been handled by now, so the window is already full screen. The
    // second press brings it back.
    if (frame == 2) {
      EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::Windowed));
      PushKey(SDLK_RETURN, KMOD_LALT);
    }
    lleInputEvent event;
    while (lle->Input_GetEvent(&event)) {
      EXPECT_NE(event.type, lleInputEventType::KeyDown) << "Alt+Enter makes no key event";
    }
  };
  lle->System_Start();
  EXPECT_EQ(listener->toggleRequests, 2);
  EXPECT_EQ(listener->fullScreenChanges, 2);
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::Windowed));
}

TEST_F(WindowLoop, RefusedToggleKeepsTheMode) {
  ASSERT_TRUE(lle->System_Initiate());
  listener->allowToggle = false;
  listener->lastFrame = 3;
  listener->onFrame = [&](int frame) {
    // The right Alt key here, the left one in the test above: either of them makes the toggle.
    if (frame == 1) PushKey(SDLK_RETURN, KMOD_RALT);
  };
  lle->System_Start();
  EXPECT_EQ(listener->toggleRequests, 1);
  EXPECT_EQ(listener->fullScreenChanges, 0);
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::Windowed));
}

TEST_F(WindowLoop, AltF4AsksTheListener) {
  ASSERT_TRUE(lle->System_Initiate());
  listener->allowExit = false;
  listener->lastFrame = 3;
  std::vector<int> keys;
  // The queue is emptied on each frame before anything is pushed, so a key event from the refused
  // Alt+F4 would show up in frame 2.
  listener->onFrame = [&](int frame) {
    lleInputEvent event;
    while (lle->Input_GetEvent(&event)) {
      if (event.type == lleInputEventType::KeyDown) keys.push_back(event.key);
    }
    if (frame == 1) PushKey(SDLK_F4, KMOD_LALT);
  };
  lle->System_Start();
  EXPECT_EQ(listener->exitRequests, 1);
  EXPECT_TRUE(keys.empty()) << "a refused Alt+F4 sends no key event";
  // The loop ended because lastFrame was reached, and that alone does not close the window.
  EXPECT_NE(lle->System_GetStateHwnd(lleWindowState::Window), nullptr);

  // Accepted, it closes the window and ends the loop.
  listener->allowExit = true;
  listener->lastFrame = 1000;
  // The counter still stands at 3 from the first run; without the reset, frame 1 would never come
  // and no key would be pushed.
  listener->frames = 0;
  listener->onFrame = [&](int frame) {
    if (frame == 1) PushKey(SDLK_F4, KMOD_LALT);
  };
  EXPECT_TRUE(lle->System_Start());
  // The total over both runs, as this counter is not reset.
  EXPECT_EQ(listener->exitRequests, 2);
  // Far below lastFrame, so it was the accepted exit that ended the loop.
  EXPECT_LT(listener->frames, 5);
  EXPECT_EQ(lle->System_GetStateHwnd(lleWindowState::Window), nullptr);
}

TEST_F(WindowLoop, CloseCommandOnlyClosesWhenTheListenerAgrees) {
  ASSERT_TRUE(lle->System_Initiate());
  listener->allowExit = false;
  listener->lastFrame = 4;
  listener->onFrame = [&](int frame) {
    if (frame == 1) PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  };
  lle->System_Start();
  EXPECT_EQ(listener->exitRequests, 1);
  // After the refusal the loop runs on to its last frame.
  EXPECT_EQ(listener->frames, 4);
  EXPECT_NE(lle->System_GetStateHwnd(lleWindowState::Window), nullptr);
}

TEST_F(WindowLoop, WindowPositionIsSavedAndRestored) {
  ASSERT_TRUE(lle->System_Initiate());
  // Shutting down stores the position. The odd default in the reads below tells a missing entry
  // from a real coordinate, which may be 0 or negative.
  lle->System_Shutdown();
  const int x = lle->Settings_GetInt("Layout", "x", -12345);
  const int y = lle->Settings_GetInt("Layout", "y", -12345);
  EXPECT_NE(x, -12345);
  EXPECT_NE(y, -12345);

  // A position far off the screen is replaced by the centred default.
  lle->Settings_SetInt("Layout", "x", 100000);
  // The same engine object can be started up again after a shutdown, and this time it reads the
  // altered position.
  ASSERT_TRUE(lle->System_Initiate());
  int wx = 0, wy = 0;
  lle->System_GetStateHwnd(lleWindowState::Window)->GetPosition(wx, wy);
  EXPECT_LT(wx, 2000);
}

TEST_F(WindowLoop, EmbeddedInAParentRunsOneFramePerCall) {
  ORN::System::WindowDesc hostDesc;
  hostDesc.width = 64;
  hostDesc.height = 64;
  auto host = ORN::System::Window::Create(hostDesc);
  ASSERT_NE(host, nullptr);
  // Asks for full screen so that the check below can show the parent overriding it.
  lle->System_SetStateBool(lleBoolState::Windowed, false);
  lle->System_SetStateHwnd(lleWindowState::Parent, host.get());
  ASSERT_TRUE(lle->System_Initiate());
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::Windowed));  // forced on
  // lastFrame is still at its high default, so returning after one frame is the effect of the
  // parent alone.
  EXPECT_TRUE(lle->System_Start());
  EXPECT_EQ(listener->frames, 1);
  EXPECT_EQ(listener->renders, 1);
  EXPECT_TRUE(lle->System_Start());
  EXPECT_EQ(listener->frames, 2);
  // The host window is a local and goes away at the end of this body, before TearDown, so the
  // engine inside it has to be released first. Clearing the pointer keeps TearDown from releasing
  // it twice.
  lle->Release();
  lle = nullptr;
}

}  // namespace

namespace {

class InjectedInput : public WindowLoop {
 protected:
  // Runs frames; before frame n (n > 1) the events that onFrame pushed at frame n - 1 arrive.
  std::vector<std::vector<lleInputEvent>> RunFrames(int count, std::function<void(int)> push) {
    // Indexed from 0: frames[1] holds what frame 2 received, which is what was pushed in frame 1.
    // As the listener's frame counter is not reset here, this is meant for one run per test.
    std::vector<std::vector<lleInputEvent>> frames(static_cast<std::size_t>(count));
    listener->lastFrame = count;
    listener->onFrame = [&](int frame) {
      lleInputEvent e;
      while (lle->Input_GetEvent(&e)) frames[static_cast<std::size_t>(frame - 1)].push_back(e);
      // Taken after the queue is drained and before new events are pushed, so states[n] and
      // frames[n] describe the same frame.
      states.push_back({lle->Input_GetKey(), lle->Input_GetChar(), lle->Input_GetMouseWheel(),
                        lle->Input_KeyDown('A')});
      push(frame);
    };
    lle->System_Start();
    return frames;
  }
  // clicks is SDL's click count: 2 marks the second click of a double click.
  void PushButton(Uint8 button, bool down, Uint8 clicks, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    // Text that is too long for SDL's fixed buffer is cut off, still with its terminator.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SDL_PushEvent(&event);
  }
  struct FrameState {
    int key, chr, wheel;
    bool aDown;
  };
  std::vector<FrameState> states;
};

// Keeps the order of arrival; the result is empty when nothing matches.
std::vector<lleInputEvent> Only(const std::vector<lleInputEvent>& events, int type) {
  std::vector<lleInputEvent> result;
  for (const auto& e : events) {
    if (e.type == type) result.push_back(e);
  }
  return result;
}

TEST_F(InjectedInput, TypedCharactersAreWindows1252) {
  ASSERT_TRUE(lle->System_Initiate());
  const auto frames = RunFrames(3, [&](int frame) {
    if (frame == 1) {
      PushKey(SDLK_a, KMOD_NONE);
      // The text follows the key-down, as it does in real typing, and its character ends up on
      // that key's events.
      PushText("\xC3\xA9");  // é
      PushKey(SDLK_a, KMOD_NONE, false);
      PushKey(SDLK_BACKSPACE, KMOD_NONE);
    }
  });
  const auto downs = Only(frames[1], lleInputEventType::KeyDown);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].key, 'A');
  EXPECT_EQ(downs[0].chr, 0xE9);
  EXPECT_EQ(downs[1].key, 8);
  EXPECT_EQ(downs[1].chr, 8);
  const auto ups = Only(frames[1], lleInputEventType::KeyUp);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].chr, 0xE9);  // the key-up carries the character too
  // A key pressed and released between two frames still counts as down for the one frame that
  // follows.
  EXPECT_TRUE(states[1].aDown);
  EXPECT_EQ(states[1].key, 8);  // the last key-down of the frame
  EXPECT_FALSE(states[2].aDown);
  // The key of a frame does not carry over, even though Backspace was never released.
  EXPECT_EQ(states[2].key, 0);
}

TEST_F(InjectedInput, DoubleClickAndWheel) {
  ASSERT_TRUE(lle->System_Initiate());
  const auto frames = RunFrames(3, [&](int frame) {
    if (frame == 1) {
      PushButton(SDL_BUTTON_LEFT, true, 1, 30, 40);
      PushButton(SDL_BUTTON_LEFT, false, 1, 30, 40);
      PushButton(SDL_BUTTON_LEFT, true, 2, 30, 40);
      PushButton(SDL_BUTTON_LEFT, false, 2, 30, 40);
      SDL_Event wheel{};
      wheel.type = SDL_MOUSEWHEEL;
      wheel.wheel.windowID = WindowId();
      wheel.wheel.y = -2;
      wheel.wheel.mouseX = 5;
      wheel.wheel.mouseY = 6;
      SDL_PushEvent(&wheel);
    }
  });
  std::vector<int> sequence;
  for (const auto& e : frames[1]) {
    if (e.type == lleInputEventType::MouseButtonDown || e.type == lleInputEventType::MouseButtonUp) {
      // Packs type and repeat flag into one number: 30 is a press, 40 a release and 31 a press
      // flagged as repeat, which only the second click gets.
      sequence.push_back(e.type * 10 + ((e.flags & lleInputFlag::Repeat) ? 1 : 0));
      EXPECT_EQ(e.key, 1);
    }
  }
  EXPECT_EQ(sequence, (std::vector<int>{30, 40, 31, 40}));
  const auto wheels = Only(frames[1], lleInputEventType::MouseWheel);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].wheel, -2);
  EXPECT_EQ(states[1].wheel, -2);
  // The wheel turn came last but does not replace the button as the frame's key.
  EXPECT_EQ(states[1].key, 1);
  EXPECT_EQ(states[1].chr, 0);
  EXPECT_EQ(states[2].wheel, 0);
}

// A window that ends up larger than asked (a window manager's doing) shows the back buffer
// stretched over it: the pointer is mapped through the same stretch, both ways.
TEST_F(InjectedInput, ThePointerFollowsTheWindowsRealSize) {
  ASSERT_TRUE(lle->System_Initiate());  // 320 x 240 showing the logical 1024 x 768
  ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
  window->SetClientSize(640, 480);
  int width = 0, height = 0;
  window->GetClientSize(width, height);
  // The numbers below hold only if the window really took the new size.
  ASSERT_EQ(width, 640);
  std::vector<std::pair<float, float>> positions;
  RunFrames(3, [&](int frame) {
    float x = 0, y = 0;
    lle->Input_GetMousePos(&x, &y);
    positions.emplace_back(x, y);
    if (frame == 1) {
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.windowID = WindowId();
      motion.motion.x = 320;  // the middle of the window as it is
      motion.motion.y = 240;
      SDL_PushEvent(&motion);
    }
  });
  ASSERT_EQ(positions.size(), 3u);
  // Half of 640 x 480 becomes half of 1024 x 768.
  EXPECT_EQ(positions[1], std::make_pair(512.0f, 384.0f));

  // Back-buffer pixels put the pointer at the matching point of the real window.
  lle->Input_SetMousePos(80.0f, 60.0f);
  int x = 0, y = 0;
  window->GetMousePosition(x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 120);
}

// A release is reported where the pointer was last seen moving; the pointer itself, which
// the player may have moved on since, stays where it is.
TEST_F(InjectedInput, AReleaseLeavesThePointerWhereThePlayerHasIt) {
  ASSERT_TRUE(lle->System_Initiate());
  ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
  // Moves the real pointer, while the motion injected below exists only in the event queue. The
  // two positions differ, so the test can tell which one was used.
  window->WarpMouse(100, 120);
  int x = 0, y = 0;
  window->GetMousePosition(x, y);
  ASSERT_EQ(std::make_pair(x, y), std::make_pair(100, 120));
  const auto frames = RunFrames(3, [&](int frame) {
    if (frame != 1) return;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = WindowId();
    motion.motion.x = 30;
    motion.motion.y = 40;
    SDL_PushEvent(&motion);
    PushButton(SDL_BUTTON_LEFT, true, 1, 30, 40);
    PushButton(SDL_BUTTON_LEFT, false, 1, 30, 40);
  });
  const auto releases = Only(frames[1], lleInputEventType::MouseButtonUp);
  ASSERT_EQ(releases.size(), 1u);
  // Event positions are in back-buffer pixels; scaled to the logical size, 30 would have become
  // 96.
  EXPECT_EQ(std::make_pair(releases[0].x, releases[0].y), std::make_pair(30.0f, 40.0f));
  window->GetMousePosition(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(100, 120));
}

TEST_F(InjectedInput, ModifiersRideOnEveryEvent) {
  ASSERT_TRUE(lle->System_Initiate());
  const auto frames = RunFrames(2, [&](int frame) {
    // The modifiers come from the event itself, so no key has to be held on the display.
    if (frame == 1) PushKey(SDLK_b, KMOD_LSHIFT | KMOD_CAPS);
  });
  const auto downs = Only(frames[1], lleInputEventType::KeyDown);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_TRUE(downs[0].flags & lleInputFlag::Shift);
  EXPECT_TRUE(downs[0].flags & lleInputFlag::CapsLock);
  EXPECT_FALSE(downs[0].flags & lleInputFlag::Ctrl);
}

}  // namespace
