-- Harbour Lights: the application manager, the first script the engine runs. The engine
-- calls its methods at start-up and on window events.

dofile("assets/Scripts/Cursors.lua")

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
  Intro:Play()
end

-- After the intro: the harbour, its sound, and the end of the demonstration.
function ApplicationManager:StartHarbour()
  Harbour:Build()
  LogInfo("Harbour Lights: started")
  -- The gears turn while the harbour "loads", then the arrow comes back.
  CursorManager:SetCustomCursor("CursorGears")
  CursorManager:SetCustomCursor("CursorDefault", 1.5)
  StartSound()
  ENGINE:GlobalTimerDoString("LogInfo('Harbour Lights: the demonstration is over'); ENGINE:Exit()", DEMO_SECONDS)
end

-- The intro: the harbour clip with its sound, over the height of the screen, before
-- anything else. A click skips to its end. The movie destroys itself when it ends and
-- then calls Intro:Ended.
Intro = {}

function Intro:Play()
  local movie = CreateMovieObject("assets/Video/harbour_intro.ogv", "assets/Video/harbour_intro_sound.ogg", false)
  movie:SetXY(SCR_W / 2, SCR_H / 2)
  movie:SetScale(SCR_H / movie:GetFrameHeight())
  movie:SetZ(100)
  movie:SetVisible(true)
  movie:SetEndAction("Ended", self)
  self.movie = movie
  movie:PlayMovie()
  LogInfo("Harbour Lights: the intro plays (" .. movie:GetDuration() .. " seconds)")
  self:WatchForSkip()
end

-- Runs every frame while the intro plays.
function Intro:WatchForSkip()
  if self.movie == nil then return end
  if ENGINE:IsKeyDown(1) then self.movie:Rewind(true) end
  ENGINE:GlobalTimerDoString("Intro:WatchForSkip()", 0)
end

function Intro:Ended(movie)
  self.movie = nil
  LogInfo("Harbour Lights: the intro has ended")
  ApplicationManager:StartHarbour()
end

-- The harbour scene: a background and things to find on it. A click on the visible part
-- of a thing finds it (the transparent parts of its picture do not count).
Harbour = {things = {}}

local THINGS = {
  {"coin", 300, 420}, {"key", 520, 380}, {"shell", 700, 520},
  {"lantern", 200, 250}, {"compass", 820, 260}, {"bell", 460, 600},
}

local function Picture(path)
  return ScriptCreateAnimationByPath("assets/Texture/" .. path)
end

function Harbour:Build()
  local background = CreateGameObject("harbour", Picture("Backgrounds/harbour_dusk.png"), SCR_W / 2, SCR_H / 2, 0, 0, 1, 1)
  background:SetVisible(true)
  for i, thing in ipairs(THINGS) do
    local name, x, y = thing[1], thing[2], thing[3]
    local object = CreateGameObject(name, Picture("Objects/" .. name .. ".png"), x, y, 10 + i, 0, 1, 1)
    object:SetVisible(true)
    self.things[#self.things + 1] = object
  end
  -- One opaque pixel, never drawn, put where the mouse is: the things it overlaps lie
  -- under the mouse, pixel for pixel.
  local pixel = ScriptCreateAnimation("assets/Texture/Backgrounds/harbour_dusk.png", 0, 0, 1, 1, 1, 0)
  self.pointer = CreateGameObject("pointer", pixel, 0, 0, 0, 0, 1, 1)
  self.pointer:SetVisible(false)
  self:Watch()
end

-- Runs every frame.
function Harbour:Watch()
  if ENGINE:IsKeyDown(1) then
    local mouse = ENGINE:GetMousePosition()
    self.pointer:SetXY(mouse.x, mouse.y)
    for _, thing in ipairs(self.things) do
      if not thing:IsHidden() and IsIntersect(self.pointer, thing, 0) then
        thing:Hide()
        LogInfo("Harbour Lights: found the " .. thing:GetName())
        break
      end
    end
  end
  ENGINE:GlobalTimerDoString("Harbour:Watch()", 0)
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

-- Sound, through the audio manager's categories (their volumes come from the settings
-- file): the harbour theme as music, the sea as an ambient loop kept a little below the
-- rest, and a click every few seconds as a sound effect.
local MUSIC = { "harbour_theme" }
local CLICK_SECONDS = 3

function StartSound()
  AM:LoadMusic("harbour_theme", "assets/Music/harbour_theme.ogg")
  AM:LoadAmbientSound("sea", "assets/Music/sea_ambience.ogg")
  AM:LoadSound("click", "assets/Sounds/click.wav")
  AM:SetAmbientSoundVolumeRatio(0.7)
  AM:PlayMusic(MUSIC[1], true)
  AM:PlayAmbientSound("sea", true)
  LogInfo("Harbour Lights: playing " .. AM:GetCurrentMusicTrackName() ..
          (AM:IsAmbientSoundLoaded("sea") and " by the sea" or " in silence"))
  ClickLater()
end

function ClickLater()
  ENGINE:GlobalTimerDoString("AM:PlaySound('click'); ClickLater()", CLICK_SECONDS)
end

-- The engine calls it when a music played by "PlayMusic" has ended: the next one.
function PlayRandomMusic(name, ended)
  AM:PlayMusic(MUSIC[math.random(#MUSIC)], true)
end

function GetScriptApplicationManager()
  return ApplicationManager
end

-- The font of the developer console and of the engine's own overlays.
function GetConsoleFontName()
  return "systemfont"
end

function DisplayMessage(text, caption)
  LogWarning(caption .. ": " .. text)
end
