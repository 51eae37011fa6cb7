-- Harbour Lights: the options, over the harbour. Three sliders set the volume of the
-- sound effects, the music and the sea (the audio manager's categories, through the game
-- manager, which keeps the sound and music volumes with the player), an edit box
-- takes the captain's name (Enter keeps it, and so does closing the panel: the captain is
-- the player, saved with the name), and "Back" (or Escape) closes the panel: the screen
-- below takes the input back at once, while the panel fades away.

dofile("assets/Scripts/Interface.lua")
dofile("assets/Scripts/Captain.lua")

OptionsScreen = {}
OptionsScreen.__index = OptionsScreen

local PANEL_X, PANEL_Y = SCR_W / 2, SCR_H / 2
local SLIDER_X, SLIDER_W, SLIDER_H, THUMB_W, THUMB_H = 600, 320, 24, 28, 36
local LABEL_X = 300
local ESCAPE = 27

-- The sliders, top to bottom: the name of the choice, its label, and how it is read and
-- set.
local VOLUMES = {
  {key = "sound", label = "Sound", y = 270, get = function() return GM:GetSoundVolume() end,
   set = function(v) GM:SetSoundVolume(v); GM:SetVoiceSoundVolume(v) end},
  {key = "music", label = "Music", y = 330, get = function() return GM:GetMusicVolume() end,
   set = function(v) GM:SetMusicVolume(v) end},
  {key = "sea", label = "The sea", y = 390, get = function() return GM:GetAmbientSoundVolume() end,
   set = function(v) GM:SetAmbientSoundVolume(v) end},
}

setmetatable(OptionsScreen, {__call = function(class, screen)
  local self = setmetatable({screen = screen, volumes = {}}, class)
  -- Over everything of the title screen.
  screen:SetZ(200)
  local panel = CreateGameObject("options_panel", Interface.Picture("Interface/options_panel.png"), PANEL_X, PANEL_Y, 0, 0,
                                 1, 1)
  panel:AttachTo(screen)
  panel:SetZ(50)
  Interface.Label(self, "Options", PANEL_X, 200, Interface.CENTRED):SetFont(Interface.CAPTION_FONT)
  for _, volume in ipairs(VOLUMES) do self:MakeVolumeSlider(volume) end
  self:MakeNameBox()
  self.back = Interface.MenuButton(self, "back", "Back", PANEL_X, 560, "OnBack")
  self.back:SetKeyShortcut(ESCAPE)
  return self
end})

function OptionsScreen:MakeVolumeSlider(volume)
  Interface.Label(self, volume.label, LABEL_X, volume.y)
  local slider = CreateSlider()
  slider:SetName(volume.key .. "_volume")
  slider:AttachTo(self.screen)
  slider:SetXY(SLIDER_X, volume.y)
  slider:SetZ(60)
  -- Centred on the slider, so that the thumb button, its child, stands at the thumb.
  slider:SetRect(SLIDER_X - SLIDER_W / 2, volume.y - SLIDER_H / 2, SLIDER_W, SLIDER_H)
  slider:SetThumbSize(THUMB_W)
  slider:SetBackgroundAnimation(Interface.Picture("Interface/slider_track.png"))
  slider:SetFillAnimation(Interface.Picture("Interface/slider_fill.png"))
  local thumb = CreateButton(Interface.Cell("slider_thumb.png", 0, THUMB_W, THUMB_H),
                             Interface.Cell("slider_thumb.png", 1, THUMB_W, THUMB_H),
                             Interface.Cell("slider_thumb.png", 2, THUMB_W, THUMB_H), volume.key .. "_thumb", self.screen)
  thumb:SetZ(1)
  slider:SetThumbButton(thumb)
  slider:SetValue(volume.get())
  slider:SetAction("OnVolume", self)
  Cursors.Clickable(slider)
  self.volumes[slider:GetName()] = volume
end

function OptionsScreen:MakeNameBox()
  Interface.Label(self, "Captain", LABEL_X, 460)
  local field = CreateGameObject("name_field", Interface.Picture("Interface/edit_field.png"), SLIDER_X, 460, 0, 0, 1, 1)
  field:AttachTo(self.screen)
  field:SetZ(55)
  local name = CreateEditTextObject(Interface.FONT)
  name:SetName("captain_name")
  name:AttachTo(self.screen)
  name:SetZ(60)
  name:SetRect(SLIDER_X - 150, 440, 300, 40)
  name:SetColor("FFFFF4E0")
  name:SetMaxLength(16)
  name:SetAcceptEuropeanCharacters(true)
  name:EnableAutoScaling(290, 0)
  name:SetText(Captain.Name())
  name:SetAction("OnNameEntered", self)
  self.name = name
end

-- Continuous: the volume follows the thumb; the value is told once the thumb is let go.
function OptionsScreen:OnVolume(slider)
  local volume = self.volumes[slider:GetName()]
  local value = slider:GetValue()
  volume.set(value)
  if slider:IsDragging() then return end
  if volume.key == "sound" then AM:PlaySound("click") end
  LogInfo(string.format("Harbour Lights: %s volume %.2f", volume.key, value))
end

-- The box shows the captain's name as it turned out.
function OptionsScreen:NameCaptain()
  local name = Captain.SetName(self.name:GetText())
  self.name:SetText(name)
  return name
end

function OptionsScreen:OnNameEntered(box)
  local name = self:NameCaptain()
  if name == "" then
    LogInfo("Harbour Lights: the captain has no name yet")
  else
    LogInfo("Harbour Lights: the captain is " .. name)
  end
end

-- The panel fades away; the title screen has the focus again.
function OptionsScreen:OnBack(button)
  local before = Captain.Name()
  local name = self:NameCaptain()
  if name ~= before then LogInfo("Harbour Lights: the captain is " .. name) end
  LogInfo("Harbour Lights: the options are closed")
  self.screen:ScreenDestroy()
  -- The options open over the harbour.
  if Harbour.screen then GM:SetCurrentScreen(Harbour.screen.screen) end
end

function OptionsScreen:MouseCallbacksAllowed() return false end
function OptionsScreen:OnUpdate(seconds) end
function OptionsScreen:OnMouseMove(position, previous) end
function OptionsScreen:OnObjectMouseEnter(object) end
function OptionsScreen:OnObjectMouseLeave(object) end
function OptionsScreen:OnUpdateCursorOverObject(object) end
function OptionsScreen:OnObjectMouseDown(object) end
function OptionsScreen:OnObjectMouseUp(object) end
function OptionsScreen:OnObjectRightMouseDown(object) end
function OptionsScreen:OnObjectRightMouseUp(object) end
function OptionsScreen:OnMouseWheelRotate(wheel) end
function OptionsScreen:OnShow() end
function OptionsScreen:OnHide() end
function OptionsScreen:OnGainFocus() LogInfo("Harbour Lights: the options have the focus") end
function OptionsScreen:OnLostFocus() end
function OptionsScreen:OnDestroy() LogInfo("Harbour Lights: the options have faded away") end
function OptionsScreen:OnButtonPress(name) end
function OptionsScreen:OnButtonDepress(name) end
function OptionsScreen:OnButtonMouseEnter(name) end
function OptionsScreen:OnButtonMouseLeave(name) end
function OptionsScreen:OnBeforeSendWidgetAction(name) end
function OptionsScreen:OnAfterSendWidgetAction(name) end
