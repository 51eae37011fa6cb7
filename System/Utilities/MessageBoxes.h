#pragma once
// Modal message boxes with one OK button. When the environment variable
// ORN_NONINTERACTIVE is set no box is shown: its caption and text are written to the log
// and the box is answered with OK at once.

#include <string>

namespace ORN {

struct EMessageBoxKind {
  enum enum_type { Error = 0, Warning = 1, Information = 2 };
};

// The caption is the title, followed by " - " and the application's title when
// `withApplicationTitle` is set; the box then belongs to the game window. Texts are
// Windows-1252. Returns 0, the code of the OK button.
int ShowMessageBox(const std::string& text, const std::string& title, int kind, bool withApplicationTitle);

// Kinds 0, 1 and 2, with the application's title.
int ShowErrorMessage(const std::string& text, const std::string& title);
int ShowWarningMessage(const std::string& text, const std::string& title);
int ShowInfoMessage(const std::string& text, const std::string& title);

}  // namespace ORN
