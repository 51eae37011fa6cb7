-- Harbour Lights: the inventory of a hidden-object scene, on the right of the task
-- panel. Things picked up in the scene wait here, each in a slot; a click on one takes it
-- in hand: it leaves its slot and goes with the pointer (the scene then applies it to
-- what the player clicks). A click on a slot, or a right click in the scene, puts it back.

local SLOT_X, SLOT_Y, SLOT_STEP, SLOTS = 880, 716, 64, 2
local ITEM_SCALE = 0.45
-- Where a held item hangs from the pointer: below and to the right of the hand.
local HOLD_DX, HOLD_DY = 40, 22

LInventory = ScreenClass(function(self, screen)
  screen:SetZ(110)
  self.items = {}
  self.slots = {}
  for i = 1, SLOTS do
    local name = "slot_" .. i
    screen:CreateObject(name, Picture("Interface/inventory_slot.png"), SLOT_X + SLOT_STEP * (i - 1), SLOT_Y, 0, 0, 1, 1)
    self.slots[name] = true
  end
end)

local function SlotPlace(index) return SLOT_X + SLOT_STEP * (index - 1), SLOT_Y end

function LInventory:IndexOf(name)
  for i, item in ipairs(self.items) do
    if item == name then return i end
  end
  return nil
end

function LInventory:AddItem(name)
  self.items[#self.items + 1] = name
  local x, y = SlotPlace(#self.items)
  self.screen:CreateObject(name, Picture("Objects/" .. name .. ".png"), x, y, 1, 0, ITEM_SCALE, ITEM_SCALE)
  self:LogPlace(name)
end

function LInventory:LogPlace(name)
  local px, py = VisiblePointOf(self.screen, self.screen:GetObject(name))
  LogInfo("Harbour Lights: the " .. name .. " is in the inventory at " .. tostring(px) .. " " .. tostring(py))
end

function LInventory:RemoveItem(name)
  local index = self:IndexOf(name)
  if index then table.remove(self.items, index) end
  self.screen:DeleteObject(name)
end

-- Asked by the scene when the player takes the item in hand: the item's object, which
-- the scene keeps above everything while it is held.
function LInventory:GetItemObjectByItemName(name)
  if not self.screen:HasObject(name) then return nil end
  local item = self.screen:GetObject(name)
  return item
end

function LInventory:OnObjectMouseDown(object)
  local name = object:GetName()
  local held = scene_screen:GetItem()
  if held ~= "" then
    -- The held item itself is never under the pointer: a click lands on its slot.
    if self.slots[name] then self:PutBack(held) end
  elseif not self.slots[name] then
    self:TakeInHand(name)
  end
end

-- The item leaves its slot and hangs from the pointer; clicks go through it.
function LInventory:TakeInHand(name)
  local item = self.screen:GetObject(name)
  item:SetIgnoreHitTest(true)
  scene_screen:SetItem(name)
  item:SetZ(200)
  self:FollowPointer(item)
  LogInfo("Harbour Lights: holding the " .. name)
end

function LInventory:PutBack(name)
  scene_screen:SetItem("")
  local index = self:IndexOf(name)
  if index and self.screen:HasObject(name) then
    local item = self.screen:GetObject(name)
    item:AttachTo(self.screen)
    item:SetIgnoreHitTest(false)
    item:SetZ(1)
    item:SetXY(SlotPlace(index))
  end
  Cursors.Show("CursorDefault")
  LogInfo("Harbour Lights: put the " .. name .. " back")
  if index then self:LogPlace(name) end
end

function LInventory:FollowPointer(item)
  local pointer = ENGINE:GetMousePosition()
  item:SetScreenXY(pointer.x + HOLD_DX, pointer.y + HOLD_DY)
end

function LInventory:OnUpdate(seconds)
  local held = scene_screen and scene_screen:GetItem() or ""
  if held ~= "" and self.screen:HasObject(held) then self:FollowPointer(self.screen:GetObject(held)) end
end
