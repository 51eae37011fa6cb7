/*
 * Draws a scrolling roll of logos, captions and names, and decides when it has passed out of its
 * rectangle. SetRect places the scroll position, Update moves it, and Render derives the y of
 * whatever it draws from it, leaving the bottom of the last line for the next Update to compare
 * with the top edge. The flag laidOut_ ties them together: SetRect and a loop's restart clear it,
 * Render sets it, and Update judges the end only while it is set. Missing managers, logos or fonts
 * are skipped in drawing and count as no height.
 */
#include "src/Base/Credits/CreditsObject.h"

#include <algorithm>
#include <cstdint>

#include "Engine/Animation/Animation.h"
#include "Engine/Engine.h"
#include "Engine/Object/ObjectManager.h"
#include "Font/Font.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptManager.h"
#include "Strings/StringManager.h"
#include "lle/lleFont.h"
#include "lle/lleNumbers.h"
#include "src/Base/Credits/CreditsTable.h"

namespace {

constexpr float kDefaultSpeed = 30.0f;
// Where the logos' centres hang above the first caption.
constexpr float kCompanyLogoOffset = -360.0f;
constexpr float kGameLogoOffset = -130.0f;
constexpr float kEditionLogoOffset = -30.0f;
// Vertical steps of the layout.
constexpr float kCaptionToNames = 5.0f;
constexpr float kLineStep = 30.0f;
constexpr float kGroupGap = 60.0f;
constexpr float kStudioLineGap = 20.0f;
// The credits build starts its logos this far below the middle of the rectangle.
constexpr float kCreditsVariantStart = 160.0f;
// Both colours leave the top byte zero, since Render puts the opacity there with a bitwise or.
constexpr std::uint32_t kWhite = 0x00FFFFFFu;
constexpr std::uint32_t kGold = 0x00FFB428u;

// The copyright sign, the year (the build date's last four characters) and the studio.
std::string StudioLine(const std::string& buildDate) {
  // The size test keeps size() - 4 from wrapping round on a short date, which is then used whole.
  // "Nov 11 2013" gives "2013".
  const std::string year = buildDate.size() > 4 ? buildDate.substr(buildDate.size() - 4) : buildDate;
  return "\xA9 " + year + " " + kCreditsStudioName;
}

// A logo that was not loaded has no height, so GetRestartY can add all three without checking
// them.
float ScaledHeight(const ORN::CAnimation* logo, float scale) { return logo ? scale * logo->GetHeight() : 0.0f; }

// The colour is set again at each draw because its alpha follows the screen opacity.
void DrawLogo(ORN::CAnimation* logo, float x, float y, float scale, std::uint32_t colour) {
  if (!logo) return;
  logo->SetAllColors(colour);
  logo->RenderEx(x, y, 0.0f, scale, 0.0f);
}

// The colour and scale stay set on the font afterwards, so Render saves them before its first line
// and puts them back after the last.
void DrawLine(ORN::CFont* font, std::uint32_t colour, float scale, float x, float y, const std::string& text) {
  if (!font) return;
  font->SetColor(colour);
  font->SetScale(scale);
  font->Render(x, y, lleAlign::Center, text);
}

}  // namespace

// The three managers are borrowed, not owned, and later updates and renders use them, so they must
// outlive the roll. The date and the two flags are read once, here.
CCreditsObject::SEnvironment CCreditsObject::SEnvironment::FromEngine(const ORN::CEngine& engine) {
  SEnvironment environment;
  environment.resources = engine.GetResourceManager();
  environment.strings = engine.GetStringManager();
  environment.scripts = engine.GetScriptManager();
  environment.buildDate = engine.GetBuildDate();
  environment.creditsVariant = engine.IsCreditsVariant();
  environment.collectorsEdition = engine.IsCollectorsEdition();
  return environment;
}

// The members are initialised in the order the header declares them, so environment_ must stay
// first there: the studio line, the logos and the speed all read it, and the parameter has already
// been moved from.
CCreditsObject::CCreditsObject(SEnvironment environment)
    : environment_(std::move(environment)),
      studioLine_(StudioLine(environment_.buildDate)),
      companyLogo_(LoadLogo("assets/Texture/Logo/company_logo_mini.png")),
      gameLogo_(LoadLogo("assets/Texture/Logo/game_logo.png")),
      editionLogo_(LoadLogo("assets/Texture/Logo/CE.png")),
      speed_(environment_.creditsVariant ? 0.0f : kDefaultSpeed) {}

// Defined here because the header only forward declares CAnimation, and the unique_ptr members
// need the complete type to delete it.
CCreditsObject::~CCreditsObject() = default;

std::unique_ptr<ORN::CAnimation> CCreditsObject::LoadLogo(const char* path) const {
  if (!environment_.resources) return nullptr;
  std::unique_ptr<ORN::CAnimation> logo(ORN::CAnimation::CreateFromTexture(*environment_.resources, path));
  logo->Play();
  return logo;
}

CCreditsObject* CCreditsObject::Create() {
  const ORN::CEngine* engine = _ENGINE;
  if (!engine) {
    ORN_REPORT_ERROR("The credits need a running engine.");
    return nullptr;
  }
  // Registration comes before the visibility call. Without an object manager the roll is still
  // returned, but nothing has been told of it.
  auto* roll = new CCreditsObject(SEnvironment::FromEngine(*engine));
  if (ORN::CObjectManager* manager = ORN::CObjectManager::Instance()) manager->AddObject(roll);
  // Shown from its first frame: its visibility is known now.
  roll->OnVisibilityChanged();
  return roll;
}

void CCreditsObject::SetRect(float x, float y, float w, float h) {
  viewRect_ = lleRect(x, y, x + w, y + h);
  SetClippingRect(x, y, w, h);
  // Normally the first caption starts at the lower edge, and max finds that edge even when h is
  // negative. The standing variant starts from the middle instead: y = 0 and h = 768 give 384 +
  // 160 = 544.
  scrollY_ = environment_.creditsVariant ? (y + (y + h)) * 0.5f + kCreditsVariantStart : std::max(y, y + h);
  laidOut_ = false;
}

// Starting lower than SetRect does by the logos' heights makes room for what hangs above the first
// caption. The edition logo counts here whenever it is loaded, even if Render does not draw it.
float CCreditsObject::GetRestartY() const {
  float y = viewRect_.GetMaxY();
  y += ScaledHeight(companyLogo_.get(), companyLogoScale_);
  y += ScaledHeight(gameLogo_.get(), gameLogoScale_);
  y += ScaledHeight(editionLogo_.get(), editionLogoScale_);
  return y;
}

void CCreditsObject::Update(float seconds, ORN::SMouseHitContext&) {
  // Y grows downwards, so subtracting moves the roll up: at speed 30 a step of 0.5 seconds lifts
  // it by 15.
  scrollY_ -= speed_ * seconds;
  for (ORN::CAnimation* logo : {companyLogo_.get(), gameLogo_.get(), editionLogo_.get()}) {
    if (logo) logo->Update(seconds);
  }
  // Where the roll ends is known only once it has been laid out.
  if (!laidOut_ || !(viewRect_.GetMinY() > contentEndY_)) return;
  // On a restart contentEndY_ still describes the run that has just passed. Clearing laidOut_
  // keeps a second update from restarting again before Render has measured the new run.
  if (cyclic_) {
    scrollY_ = GetRestartY();
    laidOut_ = false;
  } else if (environment_.scripts) {
    environment_.scripts->CallFunction("CreditsFinished");
  }
}

// The scripts are asked for the name at each call, so a changed answer takes effect at the next
// render.
ORN::FontPtr CCreditsObject::CreditsFont() const {
  if (!environment_.scripts || !environment_.resources) return nullptr;
  const std::string name = environment_.scripts->CallStringFunction("GetCreditsFontName");
  if (name.empty()) return nullptr;
  return environment_.resources->GetFont(ORN::FS::FromAnsi(name));
}

void CCreditsObject::Render() {
  const float cx = (viewRect_.x1 + viewRect_.x2) * 0.5f;
  const ORN::FontPtr namesFont = CreditsFont();
  ORN_ASSERT(namesFont, "");
  const ORN::FontPtr groupsFont = CreditsFont();
  ORN_ASSERT(groupsFont, "");
  // The old fonts are let go only now, after both lookups, so they were still held while the cache
  // was searched.
  namesFont_ = namesFont;
  groupsFont_ = groupsFont;
  // With one font file both are the same font: put back in reverse order.
  const float namesSpacing = namesFont ? namesFont->GetLineSpacing() : 0.0f;
  const std::uint32_t namesColour = namesFont ? namesFont->GetColor() : 0;
  const float namesScale = namesFont ? namesFont->GetScale() : 0.0f;
  const std::uint32_t groupsColour = groupsFont ? groupsFont->GetColor() : 0;
  const float groupsScale = groupsFont ? groupsFont->GetScale() : 0.0f;

  // The clamp keeps the opacity within one byte before it is shifted into the alpha position: an
  // opacity of 1 gives 255, and white becomes 0xFFFFFFFF.
  const auto alpha = static_cast<std::uint32_t>(std::clamp(lleTruncToInt(GetScreenOpacity() * 255.0f), 0, 255)) << 24;
  const std::uint32_t white = alpha | kWhite;
  const std::uint32_t gold = alpha | kGold;
  const float scale = GetScreenScale();

  DrawLogo(companyLogo_.get(), cx, scrollY_ + kCompanyLogoOffset, companyLogoScale_, white);
  DrawLogo(gameLogo_.get(), cx, scrollY_ + kGameLogoOffset, gameLogoScale_, white);
  if (environment_.collectorsEdition) {
    DrawLogo(editionLogo_.get(), cx, scrollY_ + kEditionLogoOffset, editionLogoScale_, white);
  }

  // From here y runs down the layout. A group with three names puts them at 35, 65 and 95 below
  // its caption, and the next caption at 95 + 60 = 155.
  float y = scrollY_;
  if (!environment_.creditsVariant) {
    for (const SCreditsGroup& group : CreditsGroups()) {
      // Without string tables the key itself is drawn as the caption.
      const std::string caption =
          environment_.strings ? environment_.strings->GetString(group.captionKey) : group.captionKey;
      DrawLine(groupsFont.get(), gold, scale, cx, y, caption);
      y += kCaptionToNames;
      for (const std::string& entry : group.entries) {
        y += kLineStep;
        DrawLine(namesFont.get(), white, scale, cx, y, entry);
      }
      y += kGroupGap;
    }
  }
  // The last group has already added its gap, so the studio line stands 60 + 20 = 80 below the
  // last name. In the standing variant it is just 20 below the scroll position.
  y += kStudioLineGap;
  DrawLine(groupsFont.get(), white, scale, cx, y, studioLine_);
  // This is measured even when the font is missing, so a roll without fonts still comes to its
  // end.
  contentEndY_ = y + (groupsFont ? groupsFont->GetHeight() : 0.0f);
  laidOut_ = true;

  if (groupsFont) {
    groupsFont->SetScale(groupsScale);
    groupsFont->SetColor(groupsColour);
  }
  if (namesFont) {
    namesFont->SetColor(namesColour);
    namesFont->SetLineSpacing(namesSpacing);
    namesFont->SetScale(namesScale);
  }
}
