#pragma once
// Modal message boxes. When the environment variable ORN_NONINTERACTIVE is set (tests,
// unattended runs) no box is shown: the caption and text go to the standard error stream
// and the default answer is returned at once.

#include <string>

namespace ORN {
namespace System {

class Window;

enum class MessageBoxIcon { Error, Warning, Information };

// Shows a box with one OK button over the owner (may be null); texts are Windows-1252.
void ShowMessageBox(const Window* owner, const std::string& caption, const std::string& text,
                    MessageBoxIcon icon);

}  // namespace System
}  // namespace ORN
