// The cursor manager on a real window: the cursors the scripts make with their pictures
// and system cursors, what each mode shows, delayed changes, drawing at the mouse, and
// the mouse leaving and entering the window, moved by the X server's pointer.

#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Animation/Animation.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/LowLevelEngine.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptManager.h"
#include "System/Cursor.h"
#include "System/ProgramImages.h"
#include "System/Utilities/SystemUtilities.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/LuaText.h"
#include "tests/support/RealWindow.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::CCursorManager;
using ORN::ECursorMode;
namespace utilities = ORN::SystemUtilities;

constexpr std::uint32_t kRed = 0xFFFF0000u;
const std::uint32_t kGearColours[4] = {0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};

// The resource manager the scripts' TestCursor takes its pictures from.
ORN::CResourceManager* g_resources = nullptr;

// TestCursor(file, frames, fps, hotX, hotY): an animation of 8 x 8 frames across the file.
ORN::CAnimation* TestCursor(const std::string& file, int frames, float fps, float hotX, float hotY) {
  auto* animation = new ORN::CAnimation(g_resources->GetTexture(file), frames, fps, 0, 0, 8, 8);
  animation->SetHotSpot(hotX, hotY);
  return animation;
}

void RegisterTestCursor(lua_State* L) { luabind::module(L)[luabind::def("TestCursor", &TestCursor)]; }

// The system's own cursors for the first four names, a program cursor for the others, and
// none at all for the last.
int ResourceId(const std::string& name) {
  static const std::map<std::string, int> system = {
      {"CursorDefault", 32512}, {"CursorHand", 32649}, {"CursorHold", 32649}, {"CursorClosed", 32648}};
  if (system.count(name)) return system.at(name);
  if (name == "CursorDirectionRightDown") return 0;
  for (int i = 0; i < CCursorManager::kCursorCount; ++i) {
    if (name == CCursorManager::kCursorNames[i]) return 100 + i;
  }
  return 0;
}

// Records what the engine asks for. The dialog cursor has no picture; the hold cursor is
// handed the hand cursor's animation a second time.
const char kCursorScripts[] = R"lua(
calls = {}
function RegisterCursors() table.insert(calls, "RegisterCursors manager=" .. tostring(CursorManager ~= nil)) end
function CreateCursorAnimation(name)
  table.insert(calls, name)
  if name == "CursorDialog" then return nil end
  if name == "CursorGears" then return TestCursor(GEARS, 4, 8, 0, 0) end
  if name == "CursorHold" then return hand end
  local cursor = TestCursor(PLAIN, 1, 0, 2, 3)
  if name == "CursorHand" then hand = cursor end
  return cursor
end
)lua";

class CursorManagerTest : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ORN::CLog::Instance().SetFilePath(logDir / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
    ORN::SetLowLevelEngine(lle);
    lle->System_SetStateString(lleStringState::Title, "Cursor test");
    lle->System_SetStateBool(lleBoolState::RunWhileInactive, true);  // no window manager gives the focus
    for (int i = CCursorManager::kSystemCursorCount; i < CCursorManager::kCursorCount; ++i) {
      const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(i * 0x101010);
      ORN::System::RegisterProgramImage("#" + std::to_string(100 + i),
                                        {8, 8, 1, 1, std::vector<std::uint32_t>(64, colour)});
    }

    resources = std::make_unique<ORN::CResourceManager>();
    g_resources = resources.get();
    const std::string plain = (files.Path() / "plain.png").generic_string();
    const std::string gears = (files.Path() / "gears.png").generic_string();
    ORN::Test::WriteFile(plain, ORN::Test::EncodePng(8, 8, std::vector<std::uint32_t>(64, kRed)));
    std::vector<std::uint32_t> sheet;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 32; ++x) sheet.push_back(kGearColours[x / 8]);
    ORN::Test::WriteFile(gears, ORN::Test::EncodePng(32, 8, sheet));

    scripts = std::make_unique<ORN::CScriptManager>(std::vector<ORN::CScriptManager::RegistrarEntry>{
        {"CAnimation", &ORN::CAnimation::RegisterScriptApi},
        {"CCursorManager", &CCursorManager::RegisterScriptApi},
        {"TestCursor", &RegisterTestCursor}});
    scripts->RegisterScriptApi();
    scripts->DoString("PLAIN = '" + plain + "'; GEARS = '" + gears + "'");
    scripts->DoString(kCursorScripts);
    manager = std::make_unique<CCursorManager>();
    manager->RegisterCursors(*scripts, &ResourceId);
  }

  void TearDown() override {
    manager.reset();
    scripts.reset();
    resources.reset();
    g_resources = nullptr;
    ORN::SetLowLevelEngine(nullptr);
    ORN::SetFailureHook(nullptr);
    ORN::CLog::Instance().Close();
    RealWindowTest::TearDown();
  }

  // The text the scripts make of the expression.
  std::string Lua(const std::string& expression) {
    return ORN::Test::LuaText(*scripts, expression);
  }
  std::string Current() const {
    return manager->GetCurrentCursor() ? manager->GetCurrentCursor()->GetName() : "(none)";
  }
  lleCursor SystemCursorOf(const std::string& name) const { return manager->FindCursor(name)->GetSystemCursor(); }
  static lleCursor Arrow() { return utilities::LoadCursorResource(utilities::GetArrowCursorId(), nullptr); }
  bool SystemCursorHidden() const { return lle->System_GetStateBool(lleBoolState::HideCursor); }
  // An error report: "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const {
    return ORN::Test::ReadFile(logDir / "Log.log").find("): " + text + "\n") != std::string::npos;
  }

  // Runs the frame loop, calling the step every frame until it answers true; false when
  // the frames run out first.
  bool RunUntil(const std::function<bool()>& step, int frames = 600) {
    struct CStepper : IlleListener {
      bool OnFrame() override { return (done = step()) || --left <= 0; }
      bool OnRender() override { return false; }
      std::function<bool()> step;
      int left = 0;
      bool done = false;
    } stepper;
    stepper.step = step;
    stepper.left = frames;
    lle->System_SetStateListener(lleListenerState::Listener, &stepper);
    lle->System_Start();
    return stepper.done;
  }

  ORN::Test::TempDir logDir;
  ORN::Test::TempDir files;
  int failures = 0;
  std::unique_ptr<ORN::CResourceManager> resources;
  std::unique_ptr<ORN::CScriptManager> scripts;
  std::unique_ptr<CCursorManager> manager;
};

TEST_F(CursorManagerTest, MakesTheFifteenCursorsInOrderEachWithItsSystemCursor) {
  std::string expected = "RegisterCursors manager=true";
  for (const char* name : CCursorManager::kCursorNames) expected += std::string(",") + name;
  EXPECT_EQ(Lua("table.concat(calls, ',')"), expected);
  EXPECT_EQ(Current(), "CursorDefault");
  EXPECT_EQ(manager->GetCursorMode(), ECursorMode::Custom);

  // The system's arrow, hand and "no" for the first four; each program cursor a handle of
  // its own; the arrow where the program has none.
  EXPECT_EQ(SystemCursorOf("CursorDefault"), Arrow());
  EXPECT_EQ(SystemCursorOf("CursorHand"), utilities::LoadCursorResource(32649, nullptr));
  EXPECT_EQ(SystemCursorOf("CursorHold"), SystemCursorOf("CursorHand"));
  EXPECT_EQ(SystemCursorOf("CursorClosed"), utilities::LoadCursorResource(32648, nullptr));
  std::set<lleCursor> handles;
  for (const char* name : CCursorManager::kCursorNames) handles.insert(SystemCursorOf(name));
  EXPECT_EQ(handles.size(), 14u);  // the hand twice; the last one is null
  EXPECT_EQ(SystemCursorOf("CursorGlass"), utilities::LoadCursorResource(104, utilities::GetModuleHandle()));
  EXPECT_EQ(SystemCursorOf("CursorDirectionRightDown"), nullptr);
  EXPECT_NE(Arrow(), nullptr);

  // Pictures: started; none for the dialog; the animation handed out twice became two.
  EXPECT_TRUE(manager->FindCursor("CursorGears")->GetCustomImage()->IsPlaying());
  EXPECT_EQ(manager->FindCursor("CursorDialog")->GetCustomImage(), nullptr);
  const ORN::CAnimation* hand = manager->FindCursor("CursorHand")->GetCustomImage();
  const ORN::CAnimation* hold = manager->FindCursor("CursorHold")->GetCustomImage();
  ASSERT_NE(hold, nullptr);
  EXPECT_NE(hold, hand);
  EXPECT_EQ(hold->GetTexture(), hand->GetTexture());
  // The scripts can no longer delete what a cursor draws.
  scripts->DoString("DeleteAnimation(hand)");
  EXPECT_TRUE(Reported("DeleteAnimation: the animation belongs to an object and is deleted with it."));
  EXPECT_EQ(hand->GetFrames(), 1);
}

TEST_F(CursorManagerTest, EachModeShowsItsSystemCursor) {
  manager->SetCustomCursor("CursorGlass");
  struct Case {
    int mode;
    bool hidden;
    lleCursor shown;  // null: not checked (hidden)
  };
  const Case cases[] = {{ECursorMode::CursorSystem, false, SystemCursorOf("CursorGlass")},
                        {ECursorMode::None, true, nullptr},
                        {ECursorMode::SystemArrow, false, Arrow()},
                        {ECursorMode::Custom, true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    manager->SetCursorMode(c.mode);
    EXPECT_EQ(manager->GetCursorMode(), c.mode);
    EXPECT_EQ(SystemCursorHidden(), c.hidden);
    if (c.shown) {
      EXPECT_TRUE(ORN::System::Cursor::IsCurrent(c.shown));
    }
  }

  // In the system mode a change of cursor changes the system cursor; a cursor without one
  // shows the arrow.
  manager->SetCursorMode(ECursorMode::CursorSystem);
  manager->SetCustomCursor("CursorHand");
  EXPECT_TRUE(ORN::System::Cursor::IsCurrent(SystemCursorOf("CursorHand")));
  manager->SetCustomCursor("CursorDirectionRightDown");
  EXPECT_TRUE(ORN::System::Cursor::IsCurrent(Arrow()));

  // The mode in force again touches nothing.
  lle->System_SetCursor(SystemCursorOf("CursorClosed"));
  manager->SetCursorMode(ECursorMode::CursorSystem);
  EXPECT_TRUE(ORN::System::Cursor::IsCurrent(SystemCursorOf("CursorClosed")));
  EXPECT_EQ(failures, 0);
}

TEST_F(CursorManagerTest, ModesOutsideTheTableAreRefusedOnce) {
  scripts->DoString("CursorManager:SetCursorMode(7) CursorManager:SetCursorMode(-1)");
  EXPECT_TRUE(Reported("7 - unsupported cursor mode."));
  EXPECT_TRUE(Reported("-1 - unsupported cursor mode."));
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Lua("CursorManager:GetCursorMode()"), "1");
  // Nothing more is reported frame after frame.
  for (int i = 0; i < 5; ++i) Frame([&] { manager->Render(50, 50); });
  EXPECT_EQ(failures, 2);
}

TEST_F(CursorManagerTest, DelayedChangesHappenWhenTheirTimeHasPassed) {
  manager->SetTrackMouseNotOverWindow(false);
  scripts->DoString("CursorManager:SetCustomCursor('CursorHand', 0.5)");
  manager->Update(0.25f);
  EXPECT_EQ(Current(), "CursorDefault");
  manager->Update(0.25f);
  EXPECT_EQ(Current(), "CursorHand");
  EXPECT_FALSE(manager->HasPendingCursor());

  // A later change replaces the one still pending, and waits its own time.
  scripts->DoString("CursorManager:SetCustomCursor('CursorGlass', 0.5)");
  manager->Update(0.25f);
  scripts->DoString("CursorManager:SetCustomCursor('CursorGears', 0.5)");
  manager->Update(0.25f);
  EXPECT_EQ(Current(), "CursorHand");
  manager->Update(0.25f);
  EXPECT_EQ(Current(), "CursorGears");

  // No delay, or one that is no number: the next update.
  for (const char* delay : {"0", "0/0"}) {
    scripts->DoString("CursorManager:SetCustomCursor('CursorHand', " + std::string(delay) + ")");
    EXPECT_NE(Current(), "CursorHand");
    manager->Update(0.0f);
    EXPECT_EQ(Current(), "CursorHand") << delay;
    manager->SetCustomCursor("CursorDefault");
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(CursorManagerTest, AnUnregisteredNameIsReportedOnceAndLeavesNoCursor) {
  manager->SetTrackMouseNotOverWindow(false);
  scripts->DoString("CursorManager:SetCustomCursor('CursorNowhere')");
  EXPECT_TRUE(Reported("CursorNowhere - this cursor hasn't been registered."));
  EXPECT_EQ(Current(), "(none)");
  scripts->DoString("CursorManager:SetCustomCursor('CursorNowhere', 0.1)");
  manager->Update(0.2f);
  EXPECT_EQ(failures, 1);

  // Nothing to draw, nothing to advance; the system mode shows the arrow.
  Frame([&] { manager->Render(50, 50); });
  EXPECT_EQ(At(50, 50) & 0xFFFFFFu, 0u);
  manager->SetCursorMode(ECursorMode::CursorSystem);
  EXPECT_TRUE(ORN::System::Cursor::IsCurrent(Arrow()));
  manager->SetCustomCursor("CursorHand");
  EXPECT_EQ(Current(), "CursorHand");
  EXPECT_EQ(failures, 1);
}

TEST_F(CursorManagerTest, TheCustomCursorIsDrawnAtTheMouseByItsHotSpot) {
  manager->SetTrackMouseNotOverWindow(false);
  struct Case {
    int mode;
    bool visible;
    bool drawn;
  };
  for (const Case c : {Case{ECursorMode::Custom, true, true}, Case{ECursorMode::Custom, false, false},
                       Case{ECursorMode::None, true, false}, Case{ECursorMode::CursorSystem, true, false},
                       Case{ECursorMode::SystemArrow, true, false}}) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.visible ? " visible" : " hidden"));
    manager->SetCursorMode(c.mode);
    manager->SetCursorVisible(c.visible);
    Frame([&] { manager->Render(100, 80); });
    // Hot spot (2, 3): the 8 x 8 picture covers 98..105 and 77..84.
    EXPECT_EQ(At(98, 77) & 0xFFFFFFu, c.drawn ? 0xFF0000u : 0u);
    EXPECT_EQ(At(105, 84) & 0xFFFFFFu, c.drawn ? 0xFF0000u : 0u);
    EXPECT_EQ(At(97, 77) & 0xFFFFFFu, 0u);
    EXPECT_EQ(At(106, 84) & 0xFFFFFFu, 0u);
  }

  // Only the current cursor's animation runs: of three updates of 1/8 s the first starts
  // the gears' clock, the other two step them by two frames.
  manager->SetCursorMode(ECursorMode::Custom);
  manager->SetCursorVisible(true);
  manager->SetCustomCursor("CursorGears");
  for (int i = 0; i < 3; ++i) manager->Update(0.125f);
  Frame([&] { manager->Render(100, 80); });
  EXPECT_EQ(At(100, 80) | 0xFF000000u, kGearColours[2]);
  manager->SetCustomCursor("CursorDefault");
  manager->Update(0.125f);
  EXPECT_EQ(manager->FindCursor("CursorGears")->GetCustomImage()->GetFrame(), 2);

  // A cursor without picture is reported once, however often it is drawn.
  manager->SetCustomCursor("CursorDialog");
  for (int i = 0; i < 3; ++i) Frame([&] { manager->Render(100, 80); });
  EXPECT_TRUE(Reported("Assertion failed: (customImage_) "));
  EXPECT_EQ(failures, 1);
}

TEST_F(CursorManagerTest, StreamingDecidesBetweenTheCustomAndTheSystemCursor) {
  struct Case {
    bool force;
    int asked;
    int applied;
  };
  const Case cases[] = {{false, 1, 2}, {false, 2, 2}, {false, 0, 0}, {false, 3, 3},
                        {true, 2, 1},  {true, 1, 1},  {true, 0, 0},  {true, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asked) + (c.force ? " forced" : ""));
    manager->SetStreamingRule(true, c.force);
    manager->SetCursorMode(c.asked == ECursorMode::None ? ECursorMode::SystemArrow : ECursorMode::None);
    manager->SetCursorMode(c.asked);
    EXPECT_EQ(manager->GetCursorMode(), c.applied);
  }
}

TEST_F(CursorManagerTest, TheMouseOutsideTheWindowGetsTheArrowAndTheModeComesBackWithIt) {
  ORN::Test::XDriver x;
  const unsigned long window = x.FindWindow("Cursor test", 10.0);
  ASSERT_NE(window, 0u);
  manager->SetCustomCursor("CursorGlass");
  const float frame = 1.0f / 60.0f;
  // Each mode before leaving, and what its return puts back.
  struct Case {
    int mode;
    bool hidden;
    lleCursor shown;  // null: not checked (hidden)
  };
  const Case cases[] = {{ECursorMode::Custom, true, nullptr},
                        {ECursorMode::CursorSystem, false, SystemCursorOf("CursorGlass")},
                        {ECursorMode::None, true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    x.MovePointer(window, kWidth / 2, kHeight / 2);
    ASSERT_TRUE(RunUntil([&] {
      manager->Update(frame);
      return lle->Input_IsMouseOver();
    }));
    manager->SetCursorMode(c.mode);

    x.MovePointer(window, kWidth + 40, kHeight + 40);
    ASSERT_TRUE(RunUntil([&] {
      manager->Update(frame);
      return !lle->Input_IsMouseOver();
    }));
    EXPECT_EQ(manager->GetCursorMode(), ECursorMode::None);
    EXPECT_FALSE(SystemCursorHidden());
    EXPECT_TRUE(ORN::System::Cursor::IsCurrent(Arrow()));
    manager->Update(frame);  // staying outside changes nothing
    EXPECT_EQ(manager->GetCursorMode(), ECursorMode::None);

    x.MovePointer(window, kWidth / 2, kHeight / 2);
    ASSERT_TRUE(RunUntil([&] {
      manager->Update(frame);
      return lle->Input_IsMouseOver();
    }));
    EXPECT_EQ(manager->GetCursorMode(), c.mode);
    EXPECT_EQ(SystemCursorHidden(), c.hidden);
    if (c.shown) {
      EXPECT_TRUE(ORN::System::Cursor::IsCurrent(c.shown));
    }
  }

  // Without tracking the mode stays what it is.
  manager->SetCursorMode(ECursorMode::Custom);
  manager->SetTrackMouseNotOverWindow(false);
  x.MovePointer(window, kWidth + 40, kHeight + 40);
  ASSERT_TRUE(RunUntil([&] {
    manager->Update(frame);
    return !lle->Input_IsMouseOver();
  }));
  EXPECT_EQ(manager->GetCursorMode(), ECursorMode::Custom);
  EXPECT_EQ(failures, 0);
}

}  // namespace
