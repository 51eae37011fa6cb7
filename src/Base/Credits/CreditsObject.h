#pragma once
// The credits roll: a scene object that scrolls the game's credits upwards through a
// rectangle, clipped to it: three logos, the ten groups of the credits table (a caption
// from the string tables in gold, then the names in white) and last the studio line with
// the build year. Every render lays the whole roll out again from the scroll position.
//
// Scripts make it ("CreateCreditsObject"), give it its rectangle, speed and looping, name
// its font through the global function "GetCreditsFontName", and learn from the global
// function "CreditsFinished" that a roll that does not loop has passed: it is called in
// every update from then on, until a script destroys or changes the roll. The end is only
// judged on a layout of the current rectangle, so a roll never ends, or starts again,
// before it has been drawn once.

#include <memory>
#include <string>

#include "Engine/Object/Object.h"
#include "Management/ResourceManagement/ResourceTypes.h"
#include "lle/lleRect.h"

namespace ORN {
class CAnimation;
class CEngine;
class CResourceManager;
class CScriptManager;
class CStringManager;
}  // namespace ORN

class CCreditsObject : public ORN::CObject {
 public:
  // What the roll takes from the engine.
  struct SEnvironment {
    ORN::CResourceManager* resources = nullptr;
    const ORN::CStringManager* strings = nullptr;
    ORN::CScriptManager* scripts = nullptr;
    std::string buildDate;
    // The build that shows the logos alone, standing still.
    bool creditsVariant = false;
    // The collector's edition shows its logo too.
    bool collectorsEdition = false;

    static SEnvironment FromEngine(const ORN::CEngine& engine);
  };

  // Loads the three logos and starts them playing.
  explicit CCreditsObject(SEnvironment environment);
  ~CCreditsObject() override;

  // A roll of the running engine, registered with the object manager and drawn from the
  // first frame on; null without an engine.
  static CCreditsObject* Create();

  // Scrolls by the speed; at the end, starts again or calls "CreditsFinished".
  void Update(float seconds, ORN::SMouseHitContext& context) override;
  // Lays the roll out from the scroll position and draws it.
  void Render() override;

  // The rectangle (x, y)-(x + w, y + h), which also clips the roll; the first caption
  // starts at its lower edge.
  void SetRect(float x, float y, float w, float h);
  // Logical pixels a second, upwards; a negative speed scrolls down.
  void SetSpeed(float speed) { speed_ = speed; }
  void SetCyclic(bool cyclic) { cyclic_ = cyclic; }

  float GetSpeed() const { return speed_; }
  bool IsCyclic() const { return cyclic_; }
  const lleRect& GetViewRect() const { return viewRect_; }
  // The y of the first caption; the logos hang above it.
  float GetScrollY() const { return scrollY_; }
  // The bottom of the studio line in the last layout.
  float GetContentEndY() const { return contentEndY_; }
  const std::string& GetStudioLine() const { return studioLine_; }
  // Where a looping roll starts again: below the lower edge by the three scaled logos.
  float GetRestartY() const;

  static void RegisterScriptApi(lua_State* L);

 private:
  // The font the scripts name, or null (reported by the caller).
  ORN::FontPtr CreditsFont() const;
  std::unique_ptr<ORN::CAnimation> LoadLogo(const char* path) const;

  SEnvironment environment_;
  std::string studioLine_;
  lleRect viewRect_;
  std::unique_ptr<ORN::CAnimation> companyLogo_;
  std::unique_ptr<ORN::CAnimation> gameLogo_;
  std::unique_ptr<ORN::CAnimation> editionLogo_;
  float speed_;
  float scrollY_ = 0.0f;
  float contentEndY_ = 0.0f;
  float gameLogoScale_ = 0.57f;
  float companyLogoScale_ = 1.0f;
  float editionLogoScale_ = 0.29f;
  bool cyclic_ = true;
  // contentEndY_ belongs to a layout of the current rectangle and run.
  bool laidOut_ = false;
  // The fonts of the last render, held so that the next one finds them in the cache.
  ORN::FontPtr namesFont_;
  ORN::FontPtr groupsFont_;
};
