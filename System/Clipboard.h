#pragma once
// The desktop's clipboard, for Windows-1252 texts. It lives with the video subsystem: while
// nothing holds it (no game window) there is no clipboard to reach.

#include <string>

namespace ORN {
namespace System {

// False when the clipboard cannot be reached.
bool SetClipboardText(const std::string& cp1252Text);
// Empty when the clipboard holds no text or cannot be reached. Characters that
// Windows-1252 cannot hold become '?'.
std::string GetClipboardText();

}  // namespace System
}  // namespace ORN
