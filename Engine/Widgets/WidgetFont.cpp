/*
 * Fetches a widget's font by file name from the shared resource manager, or an empty handle
 * without one.
 */
#include "Engine/Widgets/WidgetFont.h"

#include "Engine/SharedResources.h"
#include "Font/Font.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"

namespace ORN {

FontPtr GetWidgetFont(const std::string& fileName) {
  CResourceManager* resources = GetSharedResources();
  if (!resources) {
    // The pointer is null here, so this check fails and reports.
    ORN_ASSERT(resources, "no resource manager for the font " + fileName);
    return FontPtr();
  }
  return resources->GetFont(FS::FromAnsi(fileName));
}

}  // namespace ORN
