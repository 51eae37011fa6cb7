-- Harbour Lights: the inventory of a hidden-object scene, on the right of the task
-- panel. Things picked up in the scene wait here; a click on one takes it in hand (the
-- scene then applies it to what the player clicks), another click puts it back.

local SLOT_X, SLOT_Y, SLOT_STEP = 880, 716, 64
local ITEM_SCALE = 0.45

LInventory = ScreenClass(function(self, screen)
  screen:SetZ(110)
  self.items = {}
end)

function LInventory:AddItem(name)
  local x = SLOT_X + SLOT_STEP * #self.items
  self.items[#self.items + 1] = name
  local item = self.screen:CreateObject(name, Picture("Objects/" .. name .. ".png"), x, SLOT_Y, 1, 0, ITEM_SCALE, ITEM_SCALE)
  local px, py = VisiblePointOf(self.screen, item)
  LogInfo("Harbour Lights: the " .. name .. " is in the inventory at " .. tostring(px) .. " " .. tostring(py))
end

function LInventory:RemoveItem(name)
  for i, item in ipairs(self.items) do
    if item == name then table.remove(self.items, i) break end
  end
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
  if scene_screen:GetItem() == name then
    scene_screen:SetItem("")
    object:AttachTo(self.screen)
    CursorManager:SetCustomCursor("CursorDefault")
    LogInfo("Harbour Lights: put the " .. name .. " back")
  else
    scene_screen:SetItem(name)
    object:SetZ(200)
    LogInfo("Harbour Lights: holding the " .. name)
  end
end
