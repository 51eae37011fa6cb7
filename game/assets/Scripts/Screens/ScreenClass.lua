-- Harbour Lights: the frame of a screen's script class. The engine calls a scripted
-- screen's class with the screen it made for it, and then calls the instance for every
-- event of the screen; a class made by ScreenClass hears each event it does not handle
-- itself with a method that does nothing.

local QuietScreen = {}
local function Nothing() end
for _, name in ipairs({
  "OnUpdate", "OnMouseMove", "OnObjectMouseEnter", "OnObjectMouseLeave", "OnUpdateCursorOverObject",
  "OnObjectMouseDown", "OnObjectMouseUp", "OnObjectRightMouseDown", "OnObjectRightMouseUp", "OnMouseWheelRotate",
  "OnShow", "OnHide", "OnGainFocus", "OnLostFocus", "OnDestroy", "OnButtonPress", "OnButtonDepress",
  "OnButtonMouseEnter", "OnButtonMouseLeave", "OnBeforeSendWidgetAction", "OnAfterSendWidgetAction",
}) do
  QuietScreen[name] = Nothing
end
function QuietScreen:MouseCallbacksAllowed() return true end

-- A class whose instances are made by calling it with the screen: `construct(self,
-- screen)` builds the instance, which keeps the screen as `self.screen`.
function ScreenClass(construct)
  local class = {}
  class.__index = class
  setmetatable(class, {__index = QuietScreen, __call = function(c, screen)
    local self = setmetatable({screen = screen}, c)
    construct(self, screen)
    return self
  end})
  return class
end

-- A picture of the game's textures.
function Picture(path)
  return ScriptCreateAnimationByPath("assets/Texture/" .. path)
end

-- A point of the registered object that the screen finds under it (the object's visible
-- pixels, nothing above it), searched outwards from the object's position; nil when
-- there is none nearby.
function VisiblePointOf(screen, object)
  local name = object:GetName()
  local x0, y0 = object:GetScreenX(), object:GetScreenY()
  for radius = 0, 40, 4 do
    for step = 0, (radius == 0 and 0 or 15) do
      local angle = step * math.pi / 8
      local x, y = math.floor(x0 + radius * math.cos(angle) + 0.5), math.floor(y0 + radius * math.sin(angle) + 0.5)
      local hit = screen:GetObjectInPosition(x, y)
      if hit and hit:GetName() == name then return x, y end
    end
  end
  return nil
end
