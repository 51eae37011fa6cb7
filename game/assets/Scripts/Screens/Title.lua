-- Harbour Lights: the title screen. The harbour at dusk with a few things lying about:
-- pointing at a thing lifts it and shows the hand, a click on its visible part finds it
-- (the transparent parts of its picture do not count) with a click of sound, and the
-- wheel turns it.

TitleScreen = {}
TitleScreen.__index = TitleScreen

local THINGS = {
  {"coin", 300, 420}, {"key", 520, 380}, {"shell", 700, 520},
  {"lantern", 200, 250}, {"compass", 820, 260}, {"bell", 460, 600},
}

local LIFTED_SCALE = 1.15

local function Picture(path)
  return ScriptCreateAnimationByPath("assets/Texture/" .. path)
end

-- The engine calls the class with the screen it made for it; the instance it returns
-- hears everything that happens on that screen.
setmetatable(TitleScreen, {__call = function(class, screen)
  -- The screen owns its sound handles; the audio manager has loaded the track.
  local self = setmetatable({screen = screen, found = 0, click = screen:CreateSound("click")}, class)
  -- The background is the screen's child but not one of its things: nothing under the
  -- mouse when the mouse is over the water.
  local background = CreateGameObject("harbour", Picture("Backgrounds/harbour_dusk.png"), SCR_W / 2, SCR_H / 2, 0, 0, 1, 1)
  background:AttachTo(screen)
  for i, thing in ipairs(THINGS) do
    local name, x, y = thing[1], thing[2], thing[3]
    screen:CreateObject(name, Picture("Objects/" .. name .. ".png"), x, y, 10 + i, 0, 1, 1)
  end
  return self
end})

function TitleScreen:MouseCallbacksAllowed() return true end
function TitleScreen:OnUpdate(seconds) end
function TitleScreen:OnMouseMove(position, previous) end

function TitleScreen:OnObjectMouseEnter(object)
  object:SetScale(LIFTED_SCALE)
  CursorManager:SetCustomCursor("CursorHand")
  LogInfo("Harbour Lights: pointing at the " .. object:GetName())
end

function TitleScreen:OnObjectMouseLeave(object)
  object:SetScale(1)
  CursorManager:SetCustomCursor("CursorDefault")
end

function TitleScreen:OnUpdateCursorOverObject(object) end

function TitleScreen:OnObjectMouseDown(object)
  local name = object:GetName()
  LogInfo("Harbour Lights: found the " .. name)
  self.found = self.found + 1
  self.click:PlaySound()
  -- It leaves the harbour (the screen tells it goodbye first).
  self.screen:DeleteObject(name)
  if self.found == #THINGS then LogInfo("Harbour Lights: everything is found") end
end

function TitleScreen:OnObjectMouseUp(object) end
function TitleScreen:OnObjectRightMouseDown(object) end
function TitleScreen:OnObjectRightMouseUp(object) end

function TitleScreen:OnMouseWheelRotate(wheel)
  local object = self.screen:GetObjectUnderMouse()
  if object then object:SetAngle(object:GetAngle() + 15 * wheel) end
end

function TitleScreen:OnShow() end
function TitleScreen:OnHide() end
function TitleScreen:OnGainFocus() LogInfo("Harbour Lights: the title screen has the focus") end
function TitleScreen:OnLostFocus() end
function TitleScreen:OnDestroy() end
function TitleScreen:OnButtonPress(name) end
function TitleScreen:OnButtonDepress(name) end
function TitleScreen:OnButtonMouseEnter(name) end
function TitleScreen:OnButtonMouseLeave(name) end
function TitleScreen:OnBeforeSendWidgetAction(name) end
function TitleScreen:OnAfterSendWidgetAction(name) end
