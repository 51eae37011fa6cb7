#pragma once
// Lua text that defines, where the game's scripts have not, the global functions the
// engine calls at start-up with nothing to do in a test game (cursors drawn by the
// system, no console commands, a limit on player profiles). Test games that do not care
// about them start their scripts with it; so does the start-up benchmark's minimal game,
// which then follows every function the engine comes to call.

namespace ORN {
namespace Test {

inline constexpr const char kEngineCallbackDefaults[] = R"lua(
RegisterCursors = RegisterCursors or function() CursorManager:SetCursorMode(2) end
CreateCursorAnimation = CreateCursorAnimation or function(name) end
GetConsoleFontName = GetConsoleFontName or function() return "systemfont" end
RegisterConsoleCommands = RegisterConsoleCommands or function() end
GetMaxProfilesCount = GetMaxProfilesCount or function() return 5 end
)lua";

}  // namespace Test
}  // namespace ORN
