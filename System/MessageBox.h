#pragma once
// Modal message boxes with one OK button. When the environment variable
// ORN_NONINTERACTIVE is set (tests, unattended runs) no box is shown: the caption and the
// text go to standard error and the call returns at once.

#include <string>

namespace ORN {
namespace System {

class Window;

enum class MessageBoxKind { Error, Warning, Information };

// Texts are Windows-1252. The owner may be null.
void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxKind kind,
                    const Window* owner);

// Whether boxes are answered without showing them.
bool IsNonInteractive();

}  // namespace System
}  // namespace ORN
