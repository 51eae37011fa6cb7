// The engine's shared textures and fonts: the resource manager's start, the script-side
// switches, the font settings of "InitFont" and the drawing hook that uses the console's
// font.

#include "Engine/Engine.h"
#include "Font/Font.h"
#include "Font/FontStateGuard.h"
#include "Helpers/PathText.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptManager.h"

namespace ORN {

void CEngine::InitResources() { resourceManager_ = std::make_unique<CResourceManager>(); }

void CEngine::UseTextureCache(bool use) {
  if (resourceManager_) resourceManager_->SetUseTextureCache(use);
}

bool CEngine::IsTextureCacheUsed() const { return resourceManager_ && resourceManager_->IsTextureCacheUsed(); }

void CEngine::InitFont(const std::string& file, float scale, float tracking, float spacing,
                       const std::string& colour) {
  // Goes through the shared cache, so the settings below apply to every user of this font, not
  // just to the caller.
  const FontPtr font = resourceManager_ ? resourceManager_->GetFont(FS::FromAnsi(file), true) : FontPtr();
  if (!font) {
    ORN_ASSERT(font, "");
    return;
  }
  font->SetScale(scale);
  font->SetColor(ParseHexString(colour));
  font->SetTracking(tracking);
  font->SetLineSpacing(spacing);
}

void CEngine::Render() {
  // The scripts name the font, so nothing can be looked up before they are ready. The lookup comes
  // before the build check, so a missing console font is noticed in builds that draw nothing here
  // too.
  if (!initialised_ || !scriptManager_) return;
  const std::string fontName = scriptManager_->CallStringFunction("GetConsoleFontName");
  const FontPtr font = resourceManager_ ? resourceManager_->GetFont(FS::FromAnsi(fontName)) : FontPtr();
  if (!font) {
    ORN_ASSERT(font, "");
    return;
  }
  if (!IsConfidentialBuild()) return;
  // The font is shared, so its look is put back when this guard leaves scope; otherwise the large
  // scale and the colour would stay on the console's text.
  CFontStateGuard look(*font);
  font->SetScale(4.0f);
  font->SetColor(0xAA40A0FFu);
  font->SetBlendMode(0);
  const int centred = 68;
  // On a 1366x768 screen this line is placed at (683, 84) and the next at (683, 384).
  font->Render(screenWidth_ / 2.0f, screenHeight_ / 2.0f - 300.0f, centred, "Vandrel Studios");
  font->Render(screenWidth_ / 2.0f, screenHeight_ / 2.0f, centred, "Confidential");
}

}  // namespace ORN
