-- Harbour Lights: the application manager, the first script the engine runs. The engine
-- calls its methods at start-up and on window events.

ApplicationManager = {}

-- How long the demonstration runs before it closes by itself, in seconds.
local DEMO_SECONDS = 30

function ApplicationManager:InitResources()
  LogInfo("Harbour Lights: loading resources")
end

function ApplicationManager:SetBackgroundPattern()
  ENGINE:SetBackgroundPattern(ScriptCreateAnimationByPath("assets/Texture/Backgrounds/pattern.png"), true)
end

function ApplicationManager:StartApplication()
  LogInfo("Harbour Lights: started")
  ENGINE:GlobalTimerDoString("LogInfo('Harbour Lights: the demonstration is over'); ENGINE:Exit()", DEMO_SECONDS)
end

-- The window's close box and Alt+F4 ask; the game answers by leaving.
function ApplicationManager:AppShouldExit()
  ENGINE:Exit()
end

function ApplicationManager:AppFocusWillBeLost() LogInfo("Harbour Lights: the window is losing the focus") end
function ApplicationManager:AppFocusLost() LogInfo("Harbour Lights: paused without the focus") end
function ApplicationManager:AppFocusGain() LogInfo("Harbour Lights: the focus is back") end
function ApplicationManager:FullScreenChanged()
  LogInfo("Harbour Lights: full screen " .. tostring(ENGINE:IsFullScreen()))
end
function ApplicationManager:IsAppFullyInitialized() return true end

function GetScriptApplicationManager()
  return ApplicationManager
end

-- How many player profiles the game keeps.
function GetMaxProfilesCount()
  return 5
end

-- The font of the developer console and of the engine's own overlays.
function GetConsoleFontName()
  return "systemfont"
end

function DisplayMessage(text, caption)
  LogWarning(caption .. ": " .. text)
end
