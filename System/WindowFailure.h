#pragma once
// Why the platform could not give the game its window, as one line for the user: no
// display could be opened (and which one was looked for), the display refused the
// window, or no OpenGL context could be made for it. The platform layer notes it where
// the failure happens; whoever reports the failure reads it. Main thread only.

#include <string>

namespace ORN {
namespace System {

// The cause of the last failed attempt to open a window with its OpenGL context; empty
// when none failed since the last attempt began.
const std::string& LastWindowFailure();
void NoteWindowFailure(std::string cause);
void ClearWindowFailure();

}  // namespace System
}  // namespace ORN
