-- Harbour Lights: the application manager, the first script the engine runs. The engine
-- calls its methods at start-up and on window events.

dofile("assets/Scripts/Cursors.lua")
dofile("assets/Scripts/Console.lua")

ApplicationManager = {}

-- How long the demonstration runs before the credits roll, in seconds.
local DEMO_SECONDS = 30
-- How fast the credits roll, in pixels a second.
local CREDITS_SPEED = 90

function ApplicationManager:InitResources()
  LogInfo("Harbour Lights: loading resources")
end

function ApplicationManager:SetBackgroundPattern()
  ENGINE:SetBackgroundPattern(ScriptCreateAnimationByPath("assets/Texture/Backgrounds/pattern.png"), true)
end

function ApplicationManager:StartApplication()
  Harbour:Build()
  LogInfo("Harbour Lights: started")
  -- The gears turn while the harbour "loads", then the arrow comes back.
  CursorManager:SetCustomCursor("CursorGears")
  CursorManager:SetCustomCursor("CursorDefault", 1.5)
  StartSound()
  ENGINE:GlobalTimerDoString("LogInfo('Harbour Lights: the demonstration is over'); Credits:Show()", DEMO_SECONDS)
end

-- The harbour scene: a background and things to find on it. A click on the visible part
-- of a thing finds it (the transparent parts of its picture do not count); a found thing
-- rises, grows and fades away, then it is put away.
Harbour = {things = {}, found = {}}

-- The effector tracks.
local Y, ANGLE, OPACITY, SCALE = 1, 2, 3, 4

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
  self.background = background
  for i, thing in ipairs(THINGS) do
    local name, x, y = thing[1], thing[2], thing[3]
    local object = CreateGameObject(name, Picture("Objects/" .. name .. ".png"), x, y, 10 + i, 0, 1, 1)
    object:SetVisible(true)
    self.things[#self.things + 1] = object
  end
  -- The lantern swings in the evening wind until it is found.
  local swing = self.things[4]:CreateEffector()
  swing:AddHarmoniouslyChangingLoopPropertyKeys(ANGLE, -6, 6, 2.4, 24)
  swing:Play()
  -- One opaque pixel, never drawn, put where the mouse is: the things it overlaps lie
  -- under the mouse, pixel for pixel.
  local pixel = ScriptCreateAnimation("assets/Texture/Backgrounds/harbour_dusk.png", 0, 0, 1, 1, 1, 0)
  self.pointer = CreateGameObject("pointer", pixel, 0, 0, 0, 0, 1, 1)
  self.pointer:SetVisible(false)
  self:Watch()
end

-- Dims the harbour behind the credits, over black.
function Harbour:Dim()
  ENGINE:SetBackgroundPattern(nil, false)
  self.background:SetOpacity(0.35)
  for _, thing in ipairs(self.things) do thing:Hide() end
end

-- Runs every frame.
function Harbour:Watch()
  if Credits.roll then
    -- Escape ends the credits early.
    if ENGINE:IsKeyDown(27) then CreditsFinished() end
  elseif ENGINE:IsKeyDown(67) then
    -- C shows the credits at once.
    Credits:Show()
  elseif ENGINE:IsKeyDown(1) then
    local mouse = ENGINE:GetMousePosition()
    self.pointer:SetXY(mouse.x, mouse.y)
    for _, thing in ipairs(self.things) do
      if not self.found[thing:GetName()] and IsIntersect(self.pointer, thing, 0) then
        self:Found(thing)
        break
      end
    end
  end
  -- A found thing whose effector has ended (and deleted itself) is put away.
  for _, thing in ipairs(self.things) do
    if self.found[thing:GetName()] and not thing:IsHidden() and not thing:IsEffectorExists("found") then
      thing:Hide()
      LogInfo("Harbour Lights: put away the " .. thing:GetName())
    end
  end
  ENGINE:GlobalTimerDoString("Harbour:Watch()", 0)
end

function Harbour:Found(thing)
  self.found[thing:GetName()] = true
  LogInfo("Harbour Lights: found the " .. thing:GetName())
  thing:DestroyEffectors()
  thing:SetAngle(0)
  local away = thing:CreateEffector()
  away:SetName("found")
  away:AddKey(Y, 0, thing:GetY()); away:AddKey(Y, 0.6, thing:GetY() - 80)
  away:AddKey(SCALE, 0, 1); away:AddKey(SCALE, 0.6, 1.6)
  away:AddKey(OPACITY, 0, 1); away:AddKey(OPACITY, 0.4, 1); away:AddKey(OPACITY, 0.6, 0)
  away:Play()
end

-- The credits roll over the dimmed harbour, once, and then the game ends.
Credits = {}

function Credits:Show()
  if self.roll then return end
  Harbour:Dim()
  self.roll = CreateCreditsObject()
  self.roll:SetRect(112, 0, 800, SCR_H)
  self.roll:SetCyclic(false)
  self.roll:SetSpeed(CREDITS_SPEED)
  LogInfo("Harbour Lights: the credits roll")
end

function GetCreditsFontName()
  return "assets/Fonts/DejaVuSans_20.fnt"
end

-- The roll has passed (the engine says so in every frame from then on), or the player
-- pressed Escape.
function CreditsFinished()
  if Credits.over then return end
  Credits.over = true
  Credits.roll:Destroy()
  LogInfo("Harbour Lights: the credits are over")
  ENGINE:Exit()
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
