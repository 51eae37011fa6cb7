/*
 * Builds the caption, picks the kind and passes both on to System::ShowMessageBox, with the three
 * short forms all going through ShowMessageBox. In a non-interactive run the caption and text are
 * first logged at the level that matches the kind. The answer is 0 in either case.
 */
#include "System/Utilities/MessageBoxes.h"

#include <optional>

#include "Log/Log.h"
#include "System/MessageBox.h"
#include "System/Utilities/EngineWindow.h"

namespace ORN {

int ShowMessageBox(const std::string& text, const std::string& title, int kind, bool withApplicationTitle) {
  std::string caption = title;
  // The engine, and with it the owning window, is held until the box is closed.
  std::optional<SystemUtilities::CEngineWindow> engine;
  if (withApplicationTitle) {
    engine.emplace();
    caption += " - " + engine->Title();
  }
  // Without the application's title no engine is taken, and the box has no owner.
  const System::Window* owner = engine ? engine->Window() : nullptr;

  // Error is the fallback, so a kind outside 0 to 2, such as 7, is shown and logged as an error.
  System::MessageBoxKind boxKind = System::MessageBoxKind::Error;
  if (kind == EMessageBoxKind::Warning) boxKind = System::MessageBoxKind::Warning;
  if (kind == EMessageBoxKind::Information) boxKind = System::MessageBoxKind::Information;

  if (System::IsNonInteractive()) {
    const std::string line = "Message box \"" + caption + "\": " + text;
    switch (boxKind) {
      case System::MessageBoxKind::Error: CLog::Instance().Error(line); break;
      case System::MessageBoxKind::Warning: CLog::Instance().Warning(line); break;
      case System::MessageBoxKind::Information: CLog::Instance().Info(line); break;
    }
  }
  System::ShowMessageBox(caption, text, boxKind, owner);
  return 0;
}

int ShowErrorMessage(const std::string& text, const std::string& title) {
  return ShowMessageBox(text, title, EMessageBoxKind::Error, true);
}

int ShowWarningMessage(const std::string& text, const std::string& title) {
  return ShowMessageBox(text, title, EMessageBoxKind::Warning, true);
}

int ShowInfoMessage(const std::string& text, const std::string& title) {
  return ShowMessageBox(text, title, EMessageBoxKind::Information, true);
}

}  // namespace ORN
