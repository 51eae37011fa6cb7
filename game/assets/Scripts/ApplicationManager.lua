-- Harbour Lights: the application manager, the first script the engine runs. The engine
-- calls its methods at start-up and on window events.

dofile("assets/Scripts/Cursors.lua")
dofile("assets/Scripts/Console.lua")
dofile("assets/Scripts/Screens/ScreenClass.lua")
dofile("assets/Scripts/Captain.lua")

ApplicationManager = {}

-- How long the harbour is left alone before the demonstration ends and the credits roll,
-- in seconds.
local DEMO_SECONDS = 30
-- How fast the credits roll, in pixels a second.
local CREDITS_SPEED = 90
-- How long the boat takes to cross the harbour, in seconds.
local BOAT_SECONDS = 12

function ApplicationManager:InitResources()
  LogInfo("Harbour Lights: loading resources")
end

function ApplicationManager:SetBackgroundPattern()
  ENGINE:SetBackgroundPattern(ScriptCreateAnimationByPath("assets/Texture/Backgrounds/pattern.png"), true)
end

function ApplicationManager:StartApplication()
  Intro:Play()
end

-- After the intro: the harbour (the title screen) and its sound.
function ApplicationManager:StartHarbour()
  StartSound()
  self:ChoosePlayer()
  self:ShowHarbour()
  LogInfo("Harbour Lights: started")
  -- The game manager has loaded the players; the captain is the current one.
  if GM:IsCurrPlayerExist() then LogInfo("Harbour Lights: welcome aboard, captain " .. GM:GetCurrPlayerName()) end
  -- The gears turn while the harbour "loads", then the arrow comes back.
  Cursors.Show("CursorGears")
  Cursors.Show("CursorDefault", 1.5)
end

function ApplicationManager:ShowHarbour()
  self.title = CreateScriptedScreen("TitleScreen", "assets/Scripts/Screens/Title.lua")
  GM:SetCurrentScreen(self.title)
end

-- The demonstration: the harbour left alone for DEMO_SECONDS ends it, and the credits
-- roll. The title screen counts while it has the focus (not under the options, not after
-- the lighthouse is entered) and starts the count again at any input: the pointer
-- moving, a click, a key, the wheel.
Demonstration = {seconds = DEMO_SECONDS}

function Demonstration:Restart()
  self.left = self.seconds
end

-- Once a frame from the title screen with the frame's seconds.
function Demonstration:Watch(seconds)
  local mouse = ENGINE:GetMousePosition()
  if mouse.x ~= self.mouseX or mouse.y ~= self.mouseY or ENGINE:GetPressedKey() ~= 0 then
    self.mouseX, self.mouseY = mouse.x, mouse.y
    self:Restart()
    return
  end
  self.left = (self.left or self.seconds) - seconds
  if self.left <= 0 then self:End() end
end

function Demonstration:End()
  if Lighthouse.entered or Credits.roll then return end
  LogInfo("Harbour Lights: the demonstration is over")
  Credits:Show()
end

-- The player whose progress is kept: the current one, else the first one known. Without
-- any, the captain's name in the options makes one; a game started before that is played
-- by a new player "Keeper" (`create`).
function ApplicationManager:ChoosePlayer(create)
  if not GM:IsCurrPlayerExist() then
    if GM:GetProfilesCount() == 0 then
      if not create then return end
      GM:AddPlayer("Keeper")
    end
    GM:SetCurrPlayer(GM:GetPlayerName(0))
  end
  LogInfo("Harbour Lights: " .. GM:GetCurrPlayerName() .. " plays" ..
          (Captain.HasFinishedLighthouse() and ", and has finished the lighthouse before" or ""))
end

-- The lighthouse: the title screen's play button leads into its hidden-object scene.
Lighthouse = {}

function ApplicationManager:EnterLighthouse()
  if Lighthouse.entered or Credits.roll then return end
  Lighthouse.entered = true
  -- Out of the button's own action: the title screen goes, the scene comes.
  ENGINE:GlobalTimerDoString("ApplicationManager:LoadLighthouse()", 0)
end

function ApplicationManager:LoadLighthouse()
  self.title:Destroy()
  self.title = nil
  if not GM:IsCurrPlayerExist() then self:ChoosePlayer(true) end
  local loaded, problem = pcall(LoadScene, "LighthouseScene", "assets/Scripts/Scenes/Lighthouse.lua")
  if not loaded then
    self:LighthouseFailed(problem)
    return
  end
  LogInfo("Harbour Lights: in the lighthouse")
end

-- The lighthouse's scene could not be loaded (its script is missing or fails): what was
-- made of it goes, and the player is back on the harbour with a message.
function ApplicationManager:LighthouseFailed(problem)
  LogError("Harbour Lights: the lighthouse could not be opened: " .. tostring(problem))
  if scene_screen then
    scene_screen:DestroySelf()
    scene_screen = nil
  end
  Lighthouse.entered = false
  Harbour.notice = "The lighthouse could not be opened: its scene is missing or broken (see the log)."
  self:ShowHarbour()
end

-- Asked by every hidden-object scene: how many of its tasks are listed at once, and the
-- font of the list.
function GetDefaultHoTasksNumber() return 10 end
function GetHOFontName() return "assets/Fonts/DejaVuSans_20.fnt" end

-- What the title screen's harbour takes from here.
Harbour = {boatSeconds = BOAT_SECONDS}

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


-- The credits roll over the dimmed harbour (or, after the lighthouse, over black), once,
-- and then the game ends. The title screen shows them at once on the C key; Escape ends
-- them early.
Credits = {}

function Credits:Show()
  if self.roll then return end
  if Harbour.screen then
    Harbour.screen:Dim()
  else
    ENGINE:SetBackgroundPattern(nil, false)
    self:WatchEscape()
  end
  self.roll = CreateCreditsObject()
  self.roll:SetRect(112, 0, 800, SCR_H)
  self.roll:SetCyclic(false)
  self.roll:SetSpeed(CREDITS_SPEED)
  LogInfo("Harbour Lights: the credits roll")
end

local KEY_ESCAPE = 27

-- Over black no screen watches the keys: Escape is looked for in every frame.
function Credits:WatchEscape()
  if self.over then return end
  if ENGINE:IsKeyDown(KEY_ESCAPE) then
    CreditsFinished()
  else
    ENGINE:GlobalTimerDoString("Credits:WatchEscape()", 0)
  end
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
