// The credits roll on the recording low-level engine: where its logos, captions, names and
// studio line are laid out as it scrolls, its colours, its end (starting again or telling
// the scripts), the credits build, a missing font, and its script class.

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/LowLevelEngine.h"
#include "Font/Font.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptHandle.h"
#include "Strings/StringManager.h"
#include "lle/lleVector.h"
#include "src/Base/Credits/CreditsObject.h"
#include "tests/Engine/ObjectTestSupport.h"
#include "tests/support/FakeLLE.h"

namespace {

using Floats = std::vector<float>;

constexpr std::uint32_t kGold = 0xFFFFB428u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Every glyph of the test font is 10 x 20: a line is 20 high.
constexpr float kLineHeight = 20.0f;
// The first caption's place, then each caption's below it, for the ten groups of 3, 1, 1,
// 3, 1, 16, 2, 1, 1 and 1 names: 35 to the first name, 30 between names, 60 after the
// last name of a group.
const Floats kCaptions = {0, 155, 250, 345, 500, 595, 1140, 1265, 1360, 1455};
// The studio line: 80 below the last name (1455 + 35).
constexpr float kStudioLine = 1570.0f;

// Lives longer than the objects of the test, which release it when they go.
struct SFakeEngine {
  ORN::Test::FakeLLE lle;
  ORN::Test::ScopedStandIn standIn{&lle};
};

class Credits : private SFakeEngine, public ORN::Test::ObjectTest {
 protected:
  Credits() : ObjectTest({{"CCreditsObject", &CCreditsObject::RegisterScriptApi}}) {
    ORN::SetLowLevelEngine(&lle);
    std::filesystem::current_path(dir.Path());
    companyLogo = AddPicture("assets/Texture/Logo/company_logo_mini.png", 1, 256, 128);
    gameLogo = AddPicture("assets/Texture/Logo/game_logo.png", 2, 500, 200);
    editionLogo = AddPicture("assets/Texture/Logo/CE.png", 3, 100, 50);
    std::string font = "[FONT]\n";
    for (int code = 0x20; code <= 0xFF; ++code) {
      char line[48];
      std::snprintf(line, sizeof line, "Char=%X,0,0,10,20,0,0\n", static_cast<unsigned>(code));
      font += line;
    }
    lle.resources["Fonts/credits.fnt"] = font;
    std::string table = "[LLE_STRINGS]\n";
    for (const char* key : {"CREDITS_PROJECT_MANAGERS", "CREDITS_SCENARIO", "CREDITS_GAME_DESIGN",
                            "CREDITS_PROGRAMMING", "CREDITS_ART_DIRECTOR", "CREDITS_ARTISTS", "CREDITS_ANIMATORS",
                            "CREDITS_INTRO", "CREDITS_COMPOSER", "CREDITS_VOICE_OVER_CASTING"}) {
      table += std::string(key) + "=Caption\n";
    }
    ORN::Test::WriteFile(dir / "text.txt", table);
    strings.AddStringTableFile(dir / "text.txt");
    strings.Load();
    Run("function GetCreditsFontName() return 'Fonts/credits.fnt' end\n"
        "finished = 0\n"
        "function CreditsFinished() finished = finished + 1 end");
  }
  ~Credits() override {
    std::filesystem::current_path(previousFolder_);
    ORN::SetLowLevelEngine(nullptr);
  }

  lleTexture AddPicture(const std::string& path, int id, int width, int height) {
    ORN::Test::WriteFile(dir / path, "picture");
    const lleTexture texture = lle.AddTexture(id, width, height, width, height);
    lle.textureFiles[path] = texture;
    return texture;
  }

  // A roll on the test's engine, registered with the object manager.
  CCreditsObject* MakeRoll(bool collectorsEdition = false, bool creditsVariant = false) {
    CCreditsObject::SEnvironment environment;
    environment.resources = &resources;
    environment.strings = &strings;
    environment.scripts = &scripts;
    environment.buildDate = "Nov 11 2013";
    environment.collectorsEdition = collectorsEdition;
    environment.creditsVariant = creditsVariant;
    auto* roll = new CCreditsObject(environment);
    manager.AddObject(roll);
    roll->OnVisibilityChanged();
    return roll;
  }
  // One frame of the object manager: the update, then the drawing (recorded afresh).
  void Frame(float seconds) {
    manager.Update(seconds);
    lle.quads.clear();
    manager.Render();
  }
  int Finished() { return std::stoi(Eval("finished")); }

  // The tops of the text lines drawn in the colour, from the top down.
  Floats Lines(std::uint32_t colour) const {
    std::set<float> tops;
    for (const lleQuad& quad : lle.quads) {
      if (!quad.tex && quad.v[0].col == colour) tops.insert(quad.v[0].y);
    }
    return Floats(tops.begin(), tops.end());
  }
  // The quad drawn with the logo's texture, or null.
  const lleQuad* Drawn(lleTexture logo) const {
    for (const lleQuad& quad : lle.quads) {
      if (quad.tex == logo) return &quad;
    }
    return nullptr;
  }
  // The centre of the logo's quad, or NaN when it was not drawn.
  lleVector Centre(lleTexture logo) const {
    const lleQuad* quad = Drawn(logo);
    if (!quad) return {NAN, NAN};
    return {(quad->v[0].x + quad->v[2].x) / 2, (quad->v[0].y + quad->v[2].y) / 2};
  }
  static Floats Shifted(const Floats& offsets, float by) {
    Floats result;
    for (const float offset : offsets) result.push_back(offset + by);
    return result;
  }

  using SFakeEngine::lle;
  ORN::CResourceManager resources;
  ORN::CStringManager strings;
  lleTexture companyLogo = nullptr;
  lleTexture gameLogo = nullptr;
  lleTexture editionLogo = nullptr;

 private:
  std::filesystem::path previousFolder_ = std::filesystem::current_path();
};

TEST_F(Credits, TheRollStartsAtTheLowerEdgeAndEverythingMovesUpAtItsSpeed) {
  CCreditsObject* roll = MakeRoll(true);
  roll->SetRect(0, 0, 800, 600);
  Frame(0.0f);
  EXPECT_EQ(Lines(kGold), Shifted(kCaptions, 600));
  Floats names = Lines(kWhite);
  ASSERT_EQ(names.size(), 31u) << "30 names and the studio line";
  EXPECT_EQ(Floats(names.begin(), names.begin() + 4), (Floats{635, 665, 695, 790}));
  EXPECT_EQ(names.back(), 600 + kStudioLine);
  EXPECT_EQ(names[names.size() - 2], 600 + kStudioLine - 80);
  EXPECT_EQ(roll->GetContentEndY(), 600 + kStudioLine + kLineHeight);
  EXPECT_EQ(Centre(companyLogo).y, 240.0f);
  EXPECT_EQ(Centre(gameLogo).y, 470.0f);
  EXPECT_EQ(Centre(editionLogo).y, 570.0f);
  EXPECT_EQ(Centre(gameLogo).x, 400.0f);
  // Drawn at their scales: 1, 0.57 and 0.29.
  for (const auto& [logo, height] : {std::pair{companyLogo, 128.0f}, {gameLogo, 200 * 0.57f}, {editionLogo, 50 * 0.29f}}) {
    ASSERT_NE(Drawn(logo), nullptr);
    EXPECT_NEAR(Drawn(logo)->v[2].y - Drawn(logo)->v[0].y, height, 1e-3f);
  }
  ASSERT_FALSE(lle.clips.empty());
  EXPECT_EQ(lle.clips.front(), (ORN::Test::FakeLLE::Clip{0, 0, 800, 600, false}));

  // The default speed of 30 for 2 seconds.
  Frame(2.0f);
  EXPECT_EQ(Lines(kGold), Shifted(kCaptions, 540));
  EXPECT_EQ(Lines(kWhite).back(), 540 + kStudioLine);
  EXPECT_EQ(Centre(companyLogo).y, 180.0f);
  EXPECT_EQ(roll->GetContentEndY(), 540 + kStudioLine + kLineHeight);

  // Without the collector's edition the third logo is not drawn.
  CCreditsObject* plain = MakeRoll(false);
  roll->Destroy();
  plain->SetRect(0, 0, 800, 600);
  Frame(0.0f);
  EXPECT_TRUE(std::isnan(Centre(editionLogo).y));
  EXPECT_EQ(Centre(gameLogo).y, 470.0f);
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(Credits, TextsTakeTheRollsOpacityAndScaleAndTheFontIsPutBack) {
  const ORN::FontPtr font = resources.GetFont("Fonts/credits.fnt", true);
  font->SetScale(3.0f);
  font->SetColor(0x11223344u);
  font->SetLineSpacing(2.0f);
  CCreditsObject* roll = MakeRoll();
  roll->SetRect(0, 0, 800, 600);
  roll->SetOpacity(0.5f);
  roll->SetScale(2.0f);
  Frame(0.0f);
  // 0.5 x 255 = 127.5, truncated.
  EXPECT_EQ(Lines(0x7FFFB428u).size(), 10u);
  EXPECT_EQ(Lines(0x7FFFFFFFu).size(), 31u);
  EXPECT_TRUE(Lines(kGold).empty());
  ASSERT_NE(Drawn(companyLogo), nullptr);
  EXPECT_EQ(Drawn(companyLogo)->v[0].col, 0x7FFFFFFFu);
  const auto glyph = std::find_if(lle.quads.begin(), lle.quads.end(), [](const lleQuad& q) { return !q.tex; });
  ASSERT_NE(glyph, lle.quads.end());
  EXPECT_EQ(glyph->v[1].x - glyph->v[0].x, 20.0f) << "glyphs at the roll's scale, not the font's";
  EXPECT_EQ(font->GetScale(), 3.0f);
  EXPECT_EQ(font->GetColor(), 0x11223344u);
  EXPECT_EQ(font->GetLineSpacing(), 2.0f);
}

TEST_F(Credits, ARollThatDoesNotLoopTellsTheScriptsInEveryUpdateOnceItHasPassed) {
  CCreditsObject* roll = MakeRoll();
  roll->SetRect(0, 100, 800, 600);
  roll->SetCyclic(false);
  roll->SetSpeed(1000.0f);
  // Not laid out yet: the first update cannot tell where the roll ends.
  manager.Update(0.0f);
  EXPECT_EQ(Finished(), 0);
  manager.Render();
  Frame(2.0f);
  EXPECT_EQ(roll->GetContentEndY(), 700 - 2000 + kStudioLine + kLineHeight);
  // Its bottom passes the upper edge in this update; the scripts hear of it at the next.
  Frame(0.25f);
  EXPECT_EQ(roll->GetContentEndY(), 40.0f);
  EXPECT_EQ(Finished(), 0);
  manager.Update(0.0f);
  EXPECT_EQ(Finished(), 1);
  manager.Update(0.0f);
  Frame(0.0f);
  EXPECT_EQ(Finished(), 3);
  EXPECT_EQ(roll->GetScrollY(), 700 - 2250.0f) << "nothing else changes";

  // A new rectangle: its end is judged on a new layout.
  roll->SetRect(0, 100, 800, 600);
  manager.Update(0.0f);
  EXPECT_EQ(Finished(), 3);
}

TEST_F(Credits, ALoopingRollStartsAgainBelowTheLowerEdgeByTheThreeScaledLogos) {
  CCreditsObject* roll = MakeRoll(false);
  roll->SetRect(0, 100, 800, 600);
  roll->SetSpeed(1000.0f);
  // Not laid out yet: the roll starts at the lower edge, not at the restart place.
  manager.Update(0.0f);
  EXPECT_EQ(roll->GetScrollY(), 700.0f);
  manager.Render();
  Frame(2.25f);
  // The edition logo counts also where it is not drawn.
  const float restart = 700 + 128 * 1.0f + 200 * 0.57f + 50 * 0.29f;
  manager.Update(0.0f);
  EXPECT_EQ(roll->GetScrollY(), restart);
  // It scrolls on from there; the next end is judged on the next layout.
  manager.Update(0.001f);
  EXPECT_EQ(roll->GetScrollY(), restart - 1.0f);
  EXPECT_EQ(Finished(), 0);
}

TEST_F(Credits, StandingStillOrScrollingDownTheRollNeverEnds) {
  for (const float speed : {0.0f, -50.0f}) {
    CCreditsObject* roll = MakeRoll();
    roll->SetRect(0, 0, 800, 600);
    roll->SetCyclic(false);
    roll->SetSpeed(speed);
    for (int frame = 0; frame < 100; ++frame) Frame(1.0f);
    EXPECT_EQ(roll->GetScrollY(), 600 - speed * 100) << speed;
    EXPECT_EQ(Finished(), 0) << speed;
    roll->Destroy();
  }
}

TEST_F(Credits, TheCreditsBuildShowsTheLogosAndTheStudioLineStandingStill) {
  CCreditsObject* roll = MakeRoll(false, true);
  EXPECT_EQ(roll->GetSpeed(), 0.0f);
  roll->SetRect(0, 0, 800, 600);
  Frame(1.0f);
  EXPECT_EQ(roll->GetScrollY(), 460.0f) << "the middle of the rectangle and 160";
  EXPECT_TRUE(Lines(kGold).empty());
  EXPECT_EQ(Lines(kWhite), (Floats{480}));
  EXPECT_EQ(Centre(companyLogo).y, 100.0f);
  EXPECT_EQ(roll->GetContentEndY(), 500.0f);
}

TEST_F(Credits, WithoutAFontTheLogosAreDrawnAndTheRollStillEnds) {
  Run("function GetCreditsFontName() return nil end");
  CCreditsObject* roll = MakeRoll();
  roll->SetRect(0, 0, 800, 600);
  roll->SetCyclic(false);
  Frame(0.0f);
  EXPECT_TRUE(Reported("Assertion failed: (namesFont) ")) << Log();
  EXPECT_TRUE(Reported("Assertion failed: (groupsFont) ")) << Log();
  EXPECT_FALSE(std::isnan(Centre(companyLogo).y));
  EXPECT_TRUE(std::none_of(lle.quads.begin(), lle.quads.end(), [](const lleQuad& q) { return !q.tex; }));
  EXPECT_EQ(roll->GetContentEndY(), 600 + kStudioLine);
  roll->SetSpeed(10000.0f);
  Frame(1.0f);
  manager.Update(0.0f);
  EXPECT_EQ(Finished(), 1);
}

TEST_F(Credits, ScriptsSetTheRectangleSpeedAndLooping) {
  CCreditsObject* roll = MakeRoll();
  luabind::globals(scripts.GetLuaState())["roll"] = roll;
  Run("roll:SetRect(10, 20, 300, 200); roll:SetSpeed(45); roll:SetCyclic(false); roll:SetOpacity(0.5)");
  EXPECT_EQ(roll->GetViewRect(), lleRect(10, 20, 310, 220));
  EXPECT_EQ(roll->GetScrollY(), 220.0f);
  EXPECT_EQ(roll->GetSpeed(), 45.0f);
  EXPECT_FALSE(roll->IsCyclic());
  EXPECT_EQ(roll->GetOpacity(), 0.5f) << "a scene object's operations too";
  EXPECT_EQ(roll->GetStudioLine(), "\xA9 2013 Vandrel Studios");
  // The factory needs the running engine.
  EXPECT_EQ(Eval("CreateCreditsObject()"), "nil");
  EXPECT_TRUE(Reported("The credits need a running engine.")) << Log();
}

TEST_F(Credits, AnOpacityThatIsNoNumberShowsNothing) {
  CCreditsObject* roll = MakeRoll();
  roll->SetRect(0, 0, 800, 600);
  luabind::globals(scripts.GetLuaState())["roll"] = roll;
  Run("roll:SetOpacity(0.5); roll:SetOpacity(0/0)");
  EXPECT_EQ(roll->GetOpacity(), 0.0f);
  Frame(0.0f);
  EXPECT_FALSE(Lines(0x00FFFFFFu).empty()) << "the names drawn wholly transparent";
  EXPECT_TRUE(Lines(0x7FFFFFFFu).empty());
}

}  // namespace
