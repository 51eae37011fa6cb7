#pragma once
// The start of an application manager for end-to-end runs: "Record" writes a line into
// "calls.txt" beside the program, and "App", the application manager the engine is given,
// has empty start-up and focus methods for the test's own script to add to or replace.
// (Windows of tests running side by side take the focus from each other.)

namespace ORN {
namespace Test {

inline constexpr char kRecordingApplication[] = R"lua(
local log = io.open("calls.txt", "w")
function Record(text) log:write(text, "\n"); log:flush() end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return false end
function GetScriptApplicationManager() return App end
-- The engine's drawing hook asks for it every frame.
function GetConsoleFontName() return "systemfont" end
)lua";

}  // namespace Test
}  // namespace ORN
