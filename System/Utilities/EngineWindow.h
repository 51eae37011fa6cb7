#pragma once
// The game window and title, taken from the low-level engine for the length of one call.
// The engine is held by one reference meanwhile.

#include <string>

#include "lle/lleTypes.h"

class LLE;

namespace ORN {
namespace SystemUtilities {

class CEngineWindow {
 public:
  CEngineWindow();
  ~CEngineWindow();
  CEngineWindow(const CEngineWindow&) = delete;
  CEngineWindow& operator=(const CEngineWindow&) = delete;

  // Null while the engine has no window.
  lleWindow Window() const;
  // The application's title (Windows-1252).
  std::string Title() const;

 private:
  LLE* lle_;
};

}  // namespace SystemUtilities
}  // namespace ORN
