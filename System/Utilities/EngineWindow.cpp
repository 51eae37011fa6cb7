/*
 * Takes the engine in the constructor and releases it in the destructor, so both queries can use
 * it in between; a null title becomes an empty string.
 */
#include "System/Utilities/EngineWindow.h"

#include "lle/lle.h"

namespace ORN {
namespace SystemUtilities {

CEngineWindow::CEngineWindow() : lle_(lleCreate()) {}

CEngineWindow::~CEngineWindow() { lle_->Release(); }

lleWindow CEngineWindow::Window() const { return lle_->System_GetStateHwnd(lleWindowState::Window); }

std::string CEngineWindow::Title() const {
  const char* title = lle_->System_GetStateString(lleStringState::Title);
  return title ? title : "";
}

}  // namespace SystemUtilities
}  // namespace ORN
