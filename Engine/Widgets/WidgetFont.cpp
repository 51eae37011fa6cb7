#include "Engine/Widgets/WidgetFont.h"

#include "Engine/Engine.h"
#include "Font/Font.h"
#include "Helpers/PathText.h"
#include "Management/ResourceManagement/ResourceManager.h"

namespace ORN {
namespace {

CResourceManager* g_widgetResources = nullptr;

CResourceManager* WidgetResources() {
  if (g_widgetResources) return g_widgetResources;
  const CEngine* engine = CEngine::Instance();
  return engine ? engine->GetResourceManager() : nullptr;
}

}  // namespace

FontPtr GetWidgetFont(const std::string& fileName) {
  CResourceManager* resources = WidgetResources();
  if (!resources) return FontPtr();
  return resources->GetFont(FS::FromAnsi(fileName));
}

void SetWidgetResourceManager(CResourceManager* resources) { g_widgetResources = resources; }

}  // namespace ORN
