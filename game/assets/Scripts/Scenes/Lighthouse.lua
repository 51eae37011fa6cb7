-- Harbour Lights: the lighthouse keeper's room, the hidden-object scene. The keeper's
-- things lie about the room; the panel at the bottom lists what to find. Two coins make
-- one task; the lantern is an action task: it opens only with the key, which lies in the
-- room too. A click picks the key up into the inventory (the right of the panel), a
-- click on it there takes it in hand, and a click on the lantern uses it. Every find
-- rises, grows and fades away, with a jingle. When every task is done the player's
-- progress is kept ("Lighthouse" of "Scenes" is "finished" in the player's game state),
-- the scene goes (which saves the player) and the credits roll.
--
-- Every callback of the find flow is written to the log as "Harbour Lights: scene ...".

local OBJECT_SCALE = 0.55
-- The effector tracks.
local Y, ANGLE, OPACITY, SCALE = 1, 2, 3, 4
local FIND_SECONDS = 1.2
-- How long the finished room stays before the credits.
local LEAVE_SECONDS = 1.5

-- name, picture, x, y, angle
local THINGS = {
  {"coin_1", "coin", 160, 210, 0}, {"coin_2", "coin", 640, 520, 0},
  {"shell", "shell", 300, 560, -15}, {"compass", "compass", 830, 190, 0},
  {"map", "map", 470, 150, 8}, {"fish", "fish", 720, 330, -10},
  {"hat", "hat", 250, 390, 0}, {"bell", "bell", 920, 430, 0},
  {"bottle", "bottle", 390, 300, 20}, {"anchor", "anchor", 560, 250, 0},
  {"lantern", "lantern", 820, 560, 0}, {"key", "key", 90, 560, -30},
}
-- Tasks and their objects; the string tables hold their captions.
local TASKS = {
  {"TASK_COINS", {"coin_1", "coin_2"}}, {"TASK_SHELL", {"shell"}}, {"TASK_COMPASS", {"compass"}},
  {"TASK_MAP", {"map"}}, {"TASK_FISH", {"fish"}}, {"TASK_HAT", {"hat"}}, {"TASK_BELL", {"bell"}},
  {"TASK_BOTTLE", {"bottle"}}, {"TASK_ANCHOR", {"anchor"}},
}
-- The action task: its object opens with the item.
local ACTION = {task = "TASK_LANTERN", object = "lantern", item = "key"}

local function Trace(text) LogInfo("Harbour Lights: scene " .. text) end

-- The find animation: the thing rises, grows and fades away; its length in seconds.
function PlayHoTaskFindAnimation(object)
  Trace("PlayHoTaskFindAnimation " .. object:GetName())
  object:DestroyEffectors()
  local away = object:CreateEffector()
  away:SetName("found")
  away:AddKey(Y, 0, object:GetY()); away:AddKey(Y, FIND_SECONDS, object:GetY() - 90)
  away:AddKey(SCALE, 0, OBJECT_SCALE); away:AddKey(SCALE, FIND_SECONDS, OBJECT_SCALE * 1.8)
  away:AddKey(OPACITY, 0, 1); away:AddKey(OPACITY, FIND_SECONDS * 0.6, 1); away:AddKey(OPACITY, FIND_SECONDS, 0)
  away:Play()
  return FIND_SECONDS
end

LighthouseScene = ScreenClass(function(self, screen)
  self.found = {}
  self.putAway = {}
  AM:LoadSound("found", "assets/Sounds/found.wav")
  AM:LoadSound("wrong", "assets/Sounds/wrong.wav")
  AM:LoadSound("chime", "assets/Sounds/chime.wav")
  self.foundSound = screen:CreateSound("found")
  self.wrongSound = screen:CreateSound("wrong")
  self.chime = screen:CreateSound("chime")

  screen:CreateObject("room", Picture("Backgrounds/lighthouse_room.png"), SCR_W / 2, SCR_H / 2, 0, 0, 1, 1)
  for i, thing in ipairs(THINGS) do
    local name, picture, x, y, angle = thing[1], thing[2], thing[3], thing[4], thing[5]
    screen:CreateObject(name, Picture("Objects/" .. picture .. ".png"), x, y, 10 + i, angle, OBJECT_SCALE, OBJECT_SCALE)
  end
  for _, entry in ipairs(TASKS) do
    local task = CreateHoTaskObject(entry[1])
    for _, name in ipairs(entry[2]) do task:AddHoTaskObject(name) end
    if #entry[2] > 1 then task:SetHoTaskMaxObjectsNumber(#entry[2]) end
    screen:AddHoTask(task)
  end
  local action = CreateActionHoTaskObject(ACTION.task)
  action:AddHoTaskObject(ACTION.object)
  screen:AddHoTask(action)
end)

function LighthouseScene:OnLoaded()
  Trace("OnLoaded with " .. self.screen:GetActiveHoTasksNumber() .. " tasks")
  for _, thing in ipairs(THINGS) do LogWhereItLies(self.screen, self.screen:GetObject(thing[1])) end
  self.screen:GetPanel():GetScriptedObject():StartCharge()
end

function LighthouseScene:OnObjectMouseDown(object)
  local name = object:GetName()
  Trace("OnObjectMouseDown " .. name)
  if name == ACTION.item then
    self:PickUp(object)
  elseif name == ACTION.object then
    if not self.found[name] then
      LogInfo("Harbour Lights: the lantern is locked")
      self.wrongSound:PlaySound()
    end
  elseif self.screen:IsHoTaskObject(name) then
    self.screen:OnHoTaskObjectFound(object)
  else
    self.wrongSound:PlaySound()
  end
end

-- The key goes from the room into the inventory.
function LighthouseScene:PickUp(object)
  local name = object:GetName()
  self.screen:DeleteObject(name)
  self.screen:GetInventory():GetScriptedObject():AddItem(name)
  LogInfo("Harbour Lights: picked up the " .. name)
end

function LighthouseScene:OnSetItem(item)
  Trace("OnSetItem " .. item)
  CursorManager:SetCustomCursor("CursorHold")
end

function LighthouseScene:OnItemApply(item, object)
  local name = object:GetName()
  Trace("OnItemApply " .. item .. " " .. name)
  if item ~= ACTION.item or name ~= ACTION.object then
    LogInfo("Harbour Lights: the " .. item .. " does nothing to the " .. name)
    self.wrongSound:PlaySound()
    return
  end
  -- The key is used up.
  self.screen:SetItem("")
  self.screen:GetInventory():GetScriptedObject():RemoveItem(item)
  CursorManager:SetCustomCursor("CursorDefault")
  LogInfo("Harbour Lights: the " .. item .. " opens the " .. name)
  self.screen:OnHoTaskObjectFound(object)
end

function LighthouseScene:OnObjectMouseLeave(object)
  if self.screen:IsHoTaskObject(object:GetName()) then Trace("OnObjectMouseLeave " .. object:GetName()) end
end

function LighthouseScene:OnHoTaskObjectFound(object)
  local name = object:GetName()
  Trace("OnHoTaskObjectFound " .. name)
  self.found[name] = true
  self.foundSound:PlaySound()
end

function LighthouseScene:OnLastHoTaskObjectFound(name)
  Trace("OnLastHoTaskObjectFound " .. name)
end

function LighthouseScene:OnHoTaskObjectFindAnimationFinished(object)
  Trace("OnHoTaskObjectFindAnimationFinished " .. object:GetName())
end

function LighthouseScene:OnAllHoTaskObjectsFound()
  Trace("OnAllHoTaskObjectsFound")
  self.chime:PlaySound()
  GM:GetCurrPlayerGameState():SetState("Lighthouse", "finished", "Scenes")
  LogInfo("Harbour Lights: the lighthouse is finished")
  ENGINE:GlobalTimerDoString("Lighthouse:Leave()", LEAVE_SECONDS)
end

-- A thing whose find animation has ended (and deleted itself) is put away.
function LighthouseScene:OnUpdate(seconds)
  for name in pairs(self.found) do
    if not self.putAway[name] and self.screen:HasObject(name) and
       not self.screen:GetObject(name):IsEffectorExists("found") then
      self.putAway[name] = true
      self.screen:DeleteObject(name)
    end
  end
end

-- The hint: the first thing still to find pulses for a while.
function LighthouseScene:ShowHint()
  for _, thing in ipairs(THINGS) do
    local name = thing[1]
    if self.screen:IsHoTaskObject(name) and not self.found[name] and self.screen:HasObject(name) then
      local object = self.screen:GetObject(name)
      if not object:IsEffectorExists("hint") then
        local pulse = object:CreateEffector()
        pulse:SetName("hint")
        for i = 0, 6 do pulse:AddKey(SCALE, i * 0.25, (i % 2 == 0) and OBJECT_SCALE or OBJECT_SCALE * 1.3) end
        pulse:Play()
      end
      LogInfo("Harbour Lights: the hint shows the " .. name)
      return
    end
  end
end

-- The end of the scene: it goes (the player is saved as it leaves the screens), then the
-- credits roll.
function Lighthouse:Leave()
  scene_screen:DestroySelf()
  LogInfo("Harbour Lights: left the lighthouse")
  Credits:Show()
end
