/*
 * Drives the input queue with hand-made events and reads back the state they leave. Push both
 * queues an event and updates the per-frame state, Pop takes queued events out, and ClearFrame
 * ends a frame by resetting that state and emptying the queue.
 */
#include <gtest/gtest.h>

#include "lle/lleInput.h"

namespace {

// Builds an event from its type and whichever fields matter to the test; the rest stay 0.
lleInputEvent Event(int type, int key = 0, int flags = 0, int chr = 0, int wheel = 0, float x = 0, float y = 0) {
  lleInputEvent e;
  e.type = type;
  e.key = key;
  e.flags = flags;
  e.chr = chr;
  e.wheel = wheel;
  e.x = x;
  e.y = y;
  return e;
}

TEST(lleInput, AutoRepeatSetsKeyDownOnlyOnce) {
  lleInput input;
  input.Push(Event(lleInputEventType::KeyDown, 65, 0, 'a'));
  EXPECT_TRUE(input.KeyDown(65));
  // Starts a new frame, so a later KeyDown(65) could come only from the repeats.
  input.ClearFrame();
  input.Push(Event(lleInputEventType::KeyDown, 65, lleInputFlag::Repeat, 'a'));
  input.Push(Event(lleInputEventType::KeyDown, 65, lleInputFlag::Repeat, 'a'));
  EXPECT_FALSE(input.KeyDown(65));
  EXPECT_EQ(input.LastKey(), 65);  // repeats still count as the last key
  EXPECT_EQ(input.LastChar(), 'a');
  lleInputEvent e;
  int repeats = 0;
  while (input.Pop(&e)) repeats += (e.flags & lleInputFlag::Repeat) ? 1 : 0;
  EXPECT_EQ(repeats, 2);
}

TEST(lleInput, ButtonsWheelAndMouse) {
  lleInput input;
  input.Push(Event(lleInputEventType::MouseMove, 0, 0, 0, 0, 10, 20));
  input.Push(Event(lleInputEventType::MouseButtonDown, 1, 0, 0, 0, 10, 20));
  input.Push(Event(lleInputEventType::MouseWheel, 0, 0, 0, -1));
  input.Push(Event(lleInputEventType::MouseWheel, 0, 0, 0, -1));
  // The wheel events carry key 0 and came later, yet the button remains the last key.
  EXPECT_EQ(input.LastKey(), 1);
  EXPECT_EQ(input.LastChar(), 0);
  EXPECT_TRUE(input.KeyDown(1));
  EXPECT_FALSE(input.KeyUp(1));
  // Wheel steps within one frame add up: -1 and -1 give -2.
  EXPECT_EQ(input.Wheel(), -2);
  EXPECT_FLOAT_EQ(input.MouseX(), 10);
  EXPECT_FLOAT_EQ(input.MouseY(), 20);

  input.ClearFrame();
  EXPECT_EQ(input.LastKey(), 0);
  EXPECT_EQ(input.Wheel(), 0);
  EXPECT_FALSE(input.KeyDown(1));
  EXPECT_FLOAT_EQ(input.MouseX(), 10);  // the position survives the frame
  // The marker type 99 shows that a failed Pop leaves the caller's event as it was.
  lleInputEvent untouched = Event(99);
  EXPECT_FALSE(input.Pop(&untouched));
  EXPECT_EQ(untouched.type, 99);
}

TEST(lleInput, KeysOutsideTheTableAreIgnored) {
  lleInput input;
  // 300 lies above the key table and -4 below it, so both ends are tried, for storing as well as
  // for asking.
  input.Push(Event(lleInputEventType::KeyDown, 300));
  input.Push(Event(lleInputEventType::KeyUp, -4));
  EXPECT_FALSE(input.KeyDown(300));
  EXPECT_FALSE(input.KeyUp(-4));
}

}  // namespace
