#pragma once
// The run's OpenGL context before any window draws. The machine report asks the driver
// about itself before the game window opens: the context made for that question, on a
// small hidden window of the game's pixel format, is kept and handed to the first window
// that needs one, so that a run makes one context and loads the driver once.

#include <string>

namespace ORN {
namespace System {

// Asks the platform for what every window of the game draws with: an OpenGL 3.3 core
// context, 8 bits a channel with alpha, double-buffered, no depth buffer. Before a window
// is made.
void RequestGameGlFormat();

// Makes the spare context current, making it first if there is none; false, with the
// platform's reason in `error`, when no context can be had.
bool MakeSpareGlContextCurrent(std::string& error);
// Leaves no context current after MakeSpareGlContextCurrent; the context stays spare.
void SetSpareGlContextAside();

// The spare context, made current on `window` (the platform's window) and no longer
// spare; null when there is none or it cannot draw in that window (it is then dropped).
void* TakeSpareGlContext(void* window);

}  // namespace System
}  // namespace ORN
