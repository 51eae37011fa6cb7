-- Harbour Lights: the title screen. The harbour at dusk with a few things lying about:
-- pointing at a thing lifts it and shows the hand, a click on its visible part finds it
-- (the transparent parts of its picture do not count) with a click of sound: it rises,
-- grows and fades away, moved by an effector, and is put away when that has ended. The
-- wheel turns a thing, and the lantern swings in the evening wind until it is found.

TitleScreen = {}
TitleScreen.__index = TitleScreen

local THINGS = {
  {"coin", 300, 420}, {"key", 520, 380}, {"shell", 700, 520},
  {"lantern", 200, 250}, {"compass", 820, 260}, {"bell", 460, 600},
}

local LIFTED_SCALE = 1.15

-- The effector tracks.
local Y, ANGLE, OPACITY, SCALE = 1, 2, 3, 4

local function Picture(path)
  return ScriptCreateAnimationByPath("assets/Texture/" .. path)
end

-- The engine calls the class with the screen it made for it; the instance it returns
-- hears everything that happens on that screen.
setmetatable(TitleScreen, {__call = function(class, screen)
  -- The screen owns its sound handles; the audio manager has loaded the track.
  local self = setmetatable({screen = screen, found = 0, leaving = {}, click = screen:CreateSound("click")}, class)
  -- The background is the screen's child but not one of its things: nothing under the
  -- mouse when the mouse is over the water.
  local background = CreateGameObject("harbour", Picture("Backgrounds/harbour_dusk.png"), SCR_W / 2, SCR_H / 2, 0, 0, 1, 1)
  background:AttachTo(screen)
  self.background = background
  for i, thing in ipairs(THINGS) do
    local name, x, y = thing[1], thing[2], thing[3]
    screen:CreateObject(name, Picture("Objects/" .. name .. ".png"), x, y, 10 + i, 0, 1, 1)
  end
  local swing = screen:GetObject("lantern"):CreateEffector()
  swing:AddHarmoniouslyChangingLoopPropertyKeys(ANGLE, -6, 6, 2.4, 24)
  swing:Play()
  Title = self
  return self
end})

-- Dims the harbour behind the credits, over black.
function TitleScreen:Dim()
  ENGINE:SetBackgroundPattern(nil, false)
  self.background:SetOpacity(0.35)
  for _, thing in ipairs(THINGS) do
    if self.screen:HasObject(thing[1]) then self.screen:GetObject(thing[1]):Hide() end
  end
end

function TitleScreen:MouseCallbacksAllowed() return true end
-- A found thing whose effector has ended (and deleted itself) is put away.
function TitleScreen:OnUpdate(seconds)
  for name, thing in pairs(self.leaving) do
    if not thing:IsEffectorExists("found") then
      self.leaving[name] = nil
      self.screen:DeleteObject(name)
      LogInfo("Harbour Lights: put away the " .. name)
    end
  end
end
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
  if self.leaving[name] then return end
  LogInfo("Harbour Lights: found the " .. name)
  self.found = self.found + 1
  self.click:PlaySound()
  -- It leaves the harbour when its effector has ended (the screen tells it goodbye first).
  object:DestroyEffectors()
  object:SetAngle(0)
  local away = object:CreateEffector()
  away:SetName("found")
  away:AddKey(Y, 0, object:GetY()); away:AddKey(Y, 0.6, object:GetY() - 80)
  away:AddKey(SCALE, 0, 1); away:AddKey(SCALE, 0.6, 1.6)
  away:AddKey(OPACITY, 0, 1); away:AddKey(OPACITY, 0.4, 1); away:AddKey(OPACITY, 0.6, 0)
  away:Play()
  self.leaving[name] = object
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
