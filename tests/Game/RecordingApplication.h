#pragma once
// The start of an application manager for end-to-end runs: "Record" writes a line into
// "calls.txt" beside the program, and "App", the application manager the engine is given,
// has empty start-up methods for the test's own script to add to.

namespace ORN {
namespace Test {

inline constexpr char kRecordingApplication[] = R"lua(
local log = io.open("calls.txt", "w")
function Record(text) log:write(text, "\n"); log:flush() end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function GetScriptApplicationManager() return App end
-- The engine's drawing hook asks for it every frame.
function GetConsoleFontName() return "systemfont" end
)lua";

}  // namespace Test
}  // namespace ORN
