/*
 * Sets up a real game manager inside a temporary test folder and replaces the scene, panel and
 * inventory Lua classes with recorders that log the calls made on them. The constructor wires the
 * manager, strings and resources into a service table and installs it as a static override, which
 * the destructor removes. A test then adds a player, loads a scene whose setup is given as Lua
 * text, and drives it with clicks. The current scene and its panel are looked up through the
 * manager on each request, so a screen change is seen at once.
 */
#include "tests/Game/SceneHarness.h"

#include <luabind/luabind.hpp>

#include "Engine/Console/Console.h"
#include "Engine/Saving/GameState.h"
#include "Management/Screens/GameManagerHost.h"
#include "Scripting/ScriptHandle.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

namespace ORN {
namespace Test {
namespace {

// The game manager's surroundings: the players' folder under the test's folder, a release
// build where cheats are allowed, and no display or sound to switch.
class CSceneTestHost : public IGameManagerHost {
 public:
  explicit CSceneTestHost(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Must name the same "Players" folder that the harness constructor creates under the test
  // folder.
  std::filesystem::path GetSavesPath() const override { return folder_ / "Players"; }
  std::filesystem::path GetUserDataPath() const override { return folder_; }
  bool IsReleaseBuild() const override { return true; }
  bool AreCheatsForbidden() const override { return false; }
  void SetFullScreen(bool) override {}
  void SetCursorMode(int) override {}
  int GetMaxProfilesCount() override { return 10; }
  IVolumeCategories* GetVolumeCategories() override { return nullptr; }

 private:
  std::filesystem::path folder_;
};

// The recording classes and the global functions a scene needs.
const char kRecorders[] = R"lua(
local quiet = {MouseCallbacksAllowed = true, OnUpdate = true, OnMouseMove = true, OnUpdateCursorOverObject = true}

local function Text(value)
  local kind = type(value)
  if kind == "number" then return string.format("%g", value) end
  if kind == "string" or kind == "boolean" or kind == "nil" then return tostring(value) end
  if kind == "userdata" then
    local ok, name = pcall(function() return value:GetName() end)
    if ok then return name end
    local ok2, x = pcall(function() return value.x end)
    if ok2 and x then return string.format("%g,%g", value.x, value.y) end
  end
  return kind
end

function Args(...)
  local texts = {}
  for i = 1, select("#", ...) do texts[#texts + 1] = Text((select(i, ...))) end
  return table.concat(texts, ", ")
end

-- A class whose instances note every method called on them and answer from `answers`.
function Recorder(label)
  local class = {answers = {MouseCallbacksAllowed = true}}
  setmetatable(class, {__call = function(c, screen)
    Note(label .. ":new(" .. screen:GetName() .. ")")
    local self = {screen = screen}
    setmetatable(self, {__index = function(instance, method)
      return function(me, ...)
        if not quiet[method] then Note(label .. ":" .. method .. "(" .. Args(...) .. ")") end
        local answer = c.answers[method]
        if type(answer) == "function" then return answer(me, ...) end
        return answer
      end
    end})
    if c.setup then c.setup(self, screen) end
    return self
  end})
  return class
end

LPanel = Recorder("panel")
LInventory = Recorder("inventory")
LScene = Recorder("scene")
LScene.answers.OnObjectMouseDown = function(self, object)
  if object and self.screen:IsHoTaskObject(object:GetName()) then self.screen:OnHoTaskObjectFound(object) end
end

DEFAULT_TASKS = 3
FIND_SECONDS = 1.0
function GetDefaultHoTasksNumber() return DEFAULT_TASKS end
function PlayHoTaskFindAnimation(object)
  Note("PlayHoTaskFindAnimation(" .. Args(object) .. ")")
  return FIND_SECONDS
end
function GetHOFontName() return FONT end
function RegisterConsoleCommands() end
function ProcessConsoleCommand(line) return "" end
)lua";

}  // namespace

SceneHarness::SceneHarness()
    : WidgetHarness({{"CConsole", &CConsole::RegisterScriptApi},
                     {"CGameManager", &CGameManager::RegisterScriptApi},
                     {"CGameState", &CGameState::RegisterScriptApi},
                     {"CHoTask", &CHoTask::RegisterScriptApi},
                     {"CSceneScreen", &CSceneScreen::RegisterScriptApi},
                     {"CPanel", &CPanel::RegisterScriptApi}}) {
  scriptsFolder = dir / "Scripts";
  WriteFile(scriptsFolder / "Screens/Panel.lua", "-- the class is the harness's\n");
  WriteFile(scriptsFolder / "Screens/Inventory.lua", "-- the class is the harness's\n");
  // Created before the manager, so the host's saves path already exists when the manager is
  // constructed.
  std::filesystem::create_directories(dir / "Players");
  manager = std::make_unique<CGameManager>(std::make_unique<CSceneTestHost>(dir.Path()));
  // Lua receives a raw pointer; the harness keeps ownership through the unique_ptr.
  PublishToScripts(scripts.GetLuaState(), manager.get());
  services.gameManager = manager.get();
  services.strings = &strings;
  services.resources = &resources;
  services.scriptsPath = scriptsFolder;
  // The override points at a member of this object, so it is valid only while the harness lives.
  SSceneServices::SetOverride(&services);
  CSceneScreen::SetTrackObjectUnderMouse(false);
  // A recorder answers any method name through __index, looking in answers at call time, so a test
  // may change answers after loading. A method without an answer returns nil.
  Run(kRecorders);
}

// Runs before the members are destroyed, so the static override never outlives the services it
// points to.
SceneHarness::~SceneHarness() { SSceneServices::SetOverride(nullptr); }

// The player must exist before being made current, and the difficulty is set last, once that
// player is current.
void SceneHarness::AddPlayer(const std::string& name, int difficulty) {
  manager->AddPlayer(name);
  manager->SetCurrPlayer(name);
  manager->SetDifficulty(static_cast<EDifficulty::enum_type>(difficulty));
}

// The setup text becomes the body of a Lua function with self and screen in scope. A field it
// assigns on self is found before __index, so a method defined that way bypasses the recorder.
CSceneScreen* SceneHarness::LoadTestScene(const std::string& setup) {
  const std::string file = Script("Scenes/Test.lua", "-- the class is the harness's\n");
  // The newline before end keeps a trailing Lua comment in the setup from swallowing it.
  Run("LScene.setup = function(self, screen) " + setup + "\nend");
  // Long brackets keep backslashes in the path literal; the path must not contain "]]".
  Run("LoadScene('LScene', [[" + file + "]])");
  return Scene();
}

// Null when there is no current screen or it is of another type.
CSceneScreen* SceneHarness::Scene() const { return dynamic_cast<CSceneScreen*>(manager->GetCurrentScreen()); }

CPanel* SceneHarness::Panel() const {
  CSceneScreen* scene = Scene();
  return scene ? scene->GetPanel() : nullptr;
}

// Each step gets its own frame, so press and release never share one, and the release has been
// followed by a frame on return.
void SceneHarness::Click(int x, int y) {
  MoveMouse(x, y);
  Frame();
  Press();
  Frame();
  Release();
  Frame();
}

}  // namespace Test
}  // namespace ORN
