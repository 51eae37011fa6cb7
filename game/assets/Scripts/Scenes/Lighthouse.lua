-- Harbour Lights: the lighthouse keeper's room, the hidden-object scene. The keeper's
-- things lie about the room, some partly behind its furniture (the bookcase, the chart,
-- the chest, the table and the lamp are pictures of their own in front of the things, so
-- a click on a covered part hits the furniture), among a few things on no list; the panel
-- at the bottom lists what to find. Two coins make one task; the lantern is an action
-- task: it opens only with the key, which lies in the room too. A click picks the key up
-- into the inventory (the right of the panel), a click on it there takes it in hand, and
-- a click on the lantern uses it. Every find rises, grows and fades away, with a jingle.
-- When every task is done the player's progress is kept ("Lighthouse" of "Scenes" is
-- "finished" in the player's game state), a "well done" shows, then the scene goes (which
-- saves the player) and the credits roll.
--
-- Every callback of the find flow is written to the log as "Harbour Lights: scene ...".

-- The effector tracks.
local Y, ANGLE, OPACITY, SCALE = 1, 2, 3, 4
local FIND_SECONDS = 1.2
-- How long the finished room stays, with its "well done", before the credits.
local LEAVE_SECONDS = 2.5
-- The depths: the room, the things, the things on no list, the parts of the room in front
-- of them, a thing being found and the "well done".
local THING_Z, DECOY_Z, PIECE_Z, FOUND_Z, WELL_DONE_Z = 10, 30, 50, 90, 150

-- The keeper's things where they could lie: on the shelves between the books, on the
-- table half behind the lamp, under the table, behind the chest, behind the chart on the
-- wall. Some are small, some lie in the shadows (dimmed by a tint).
-- name, picture, x, y, angle, scale, tint
local THINGS = {
  {"coin_1", "coin", 726, 442, 0, 0.22}, {"coin_2", "coin", 560, 634, 0, 0.2, "0xFFB0A088"},
  {"shell", "shell", 58, 630, -15, 0.36, "0xFFB0A090"}, {"compass", "compass", 288, 240, 8, 0.36},
  {"map", "map", 230, 540, 78, 0.5}, {"fish", "fish", 718, 250, -20, 0.45},
  {"hat", "hat", 662, 618, -4, 0.5, "0xFFA09488"}, {"bell", "bell", 676, 160, 0, 0.42},
  {"bottle", "bottle", 152, 238, 0, 0.42}, {"anchor", "anchor", 102, 388, 0, 0.3, "0xFFB8B0A8"},
  {"lantern", "lantern", 852, 426, 0, 0.48}, {"key", "key", 894, 300, 90, 0.4},
}
-- Things of the room that are on no list: a click on one is a wrong click.
local DECOYS = {
  {"cup", "cup", 790, 432, 0, 0.34}, {"spyglass", "spyglass", 246, 393, -4, 0.5},
  {"rope", "rope", 822, 618, 0, 0.42},
}
-- The parts of the room in front of the things, each a picture cut out of the room at its
-- rectangle (left, top, width, height; tools/assetgen/RoomArt.h draws them there).
local PIECES = {
  {"bookcase", 32, 132, 316, 296}, {"chart", 726, 104, 230, 194}, {"chest", 62, 528, 220, 128},
  {"table", 596, 446, 340, 208}, {"lamp", 650, 330, 84, 126},
}
-- The "well done" at the end: its banner's middle and its lines, centred across the room.
local WELL_DONE_Y = 305
local WELL_DONE = {
  {text = "Well done!", font = "assets/Fonts/DejaVuSansBold_32.fnt", scale = 1.6, y = 280, colour = "FFFFF6D8"},
  {text = "You have found all the keeper's things.", font = "assets/Fonts/DejaVuSans_20.fnt", scale = 1.1, y = 340,
   colour = "FFFFF4E0"},
}
local CENTRED = 4 + 64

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
  object:SetZ(FOUND_Z)  -- it rises in front of whatever covered it
  local scale = object:GetScaleX()
  local away = object:CreateEffector()
  away:SetName("found")
  away:AddKey(Y, 0, object:GetY()); away:AddKey(Y, FIND_SECONDS, object:GetY() - 90)
  away:AddKey(SCALE, 0, scale); away:AddKey(SCALE, FIND_SECONDS, scale * 1.8)
  away:AddKey(OPACITY, 0, 1); away:AddKey(OPACITY, FIND_SECONDS * 0.6, 1); away:AddKey(OPACITY, FIND_SECONDS, 0)
  away:Play()
  return FIND_SECONDS
end

local function PlaceThing(screen, thing, z)
  local name, picture, x, y, angle, scale, tint = thing[1], thing[2], thing[3], thing[4], thing[5], thing[6], thing[7]
  local object = screen:CreateObject(name, Picture("Objects/" .. picture .. ".png"), x, y, z, angle, scale, scale)
  if tint then object:GetAnimation():SetColor(tint) end
end

-- The grid of the click-point search, in pixels, and how far around a point it counts
-- the neighbours that make the point lie deep inside a part.
local SEARCH_STEP, SEARCH_DEPTH = 2, 2

-- The point of the marked cells (grid[i][j] true) with the most marked cells around it,
-- the one nearest the middle among equals; nil when none is marked.
local function DeepestCell(grid, reach)
  local best, bestI, bestJ = -1, nil, nil
  for i = -reach, reach do
    for j = -reach, reach do
      if grid[i][j] then
        local depth = 0
        for di = -SEARCH_DEPTH, SEARCH_DEPTH do
          for dj = -SEARCH_DEPTH, SEARCH_DEPTH do
            if grid[i + di] and grid[i + di][j + dj] then depth = depth + 1 end
          end
        end
        depth = depth * 10000 - (i * i + j * j)
        if depth > best then best, bestI, bestJ = depth, i, j end
      end
    end
  end
  return bestI, bestJ
end

local function IsListed(list, name)
  for _, entry in ipairs(list) do
    if entry[1] == name then return true end
  end
  return false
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
  for i, thing in ipairs(THINGS) do PlaceThing(screen, thing, THING_Z + i) end
  for i, decoy in ipairs(DECOYS) do PlaceThing(screen, decoy, DECOY_Z + i) end
  for i, piece in ipairs(PIECES) do
    local name, left, top, width, height = piece[1], piece[2], piece[3], piece[4], piece[5]
    screen:CreateObject(name, Picture("Room/" .. name .. ".png"), left + width / 2, top + height / 2, PIECE_Z + i, 0, 1, 1)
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
  for _, list in ipairs({THINGS, DECOYS}) do
    for _, thing in ipairs(list) do self:LogWhereItLies(thing[1]) end
  end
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
    if IsListed(DECOYS, name) then LogInfo("Harbour Lights: the " .. name .. " is on no list") end
    self.wrongSound:PlaySound()
  end
end

-- Writes where a player clicks the thing: "Harbour Lights: the NAME lies at X Y", a pixel
-- of it with nothing in front, deep inside its visible part so that a click a pixel off
-- still finds it. When furniture covers part of it, also "... the NAME is covered by the
-- PIECE at X Y", a point where the thing lies under the piece: a click there hits the
-- piece. Searched with the screen's own hit test over the thing's square.
function LighthouseScene:LogWhereItLies(name)
  local screen = self.screen
  local object = screen:GetObject(name)
  local cx, cy = object:GetScreenX(), object:GetScreenY()
  local reach = math.ceil(64 * 1.42 * object:GetScaleX() / SEARCH_STEP)
  local function At(i, j) return math.floor(cx + i * SEARCH_STEP + 0.5), math.floor(cy + j * SEARCH_STEP + 0.5) end
  local seen, covered, coveredBy = {}, {}, {}
  for i = -reach, reach do
    seen[i], covered[i] = {}, {}
    for j = -reach, reach do
      local x, y = At(i, j)
      local hit = screen:GetObjectInPosition(x, y)
      local hitName = hit and hit:GetName()
      if hitName == name then
        seen[i][j] = true
      elseif hitName and IsListed(PIECES, hitName) then
        hit:SetIgnoreHitTest(true)
        local under = screen:GetObjectInPosition(x, y)
        hit:SetIgnoreHitTest(false)
        if under and under:GetName() == name then
          covered[i][j] = true
          coveredBy[i .. " " .. j] = hitName
        end
      end
    end
  end
  local i, j = DeepestCell(seen, reach)
  if i then
    local x, y = At(i, j)
    LogInfo("Harbour Lights: the " .. name .. " lies at " .. x .. " " .. y)
  else
    LogWarning("Harbour Lights: the " .. name .. " cannot be clicked")
  end
  i, j = DeepestCell(covered, reach)
  if i then
    local x, y = At(i, j)
    LogInfo("Harbour Lights: the " .. name .. " is covered by the " .. coveredBy[i .. " " .. j] .. " at " .. x .. " " .. y)
  end
end

-- A right click while the key is in hand puts it back.
function LighthouseScene:OnObjectRightMouseDown(object)
  local item = self.screen:GetItem()
  if item ~= "" then self.screen:GetInventory():GetScriptedObject():PutBack(item) end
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
  Cursors.Show("CursorHold")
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
  Cursors.Show("CursorDefault")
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
  self:ShowWellDone()
  ENGINE:GlobalTimerDoString("Lighthouse:Leave()", LEAVE_SECONDS)
end

local function FadeIn(object)
  local fade = object:CreateEffector()
  fade:AddKey(OPACITY, 0, 0); fade:AddKey(OPACITY, 0.4, 1)
  fade:Play()
end

-- "Well done!" on a banner over the room, fading in, until the scene goes.
function LighthouseScene:ShowWellDone()
  local banner = self.screen:CreateObject("well_done", Picture("Interface/banner.png"), SCR_W / 2, WELL_DONE_Y, WELL_DONE_Z,
                                          0, 1, 1)
  banner:SetAcceptUserInput(false)
  FadeIn(banner)
  for _, line in ipairs(WELL_DONE) do
    for _, shadow in ipairs({true, false}) do
      local text = CreateTextObject(line.font, line.text)
      text:AttachTo(self.screen)
      text:SetXY(SCR_W / 2 + (shadow and 3 or 0), line.y + (shadow and 3 or 0))
      text:SetZ(WELL_DONE_Z + (shadow and 1 or 2))
      text:SetTextAlignment(CENTRED)
      text:SetScale(line.scale)
      text:SetColor(shadow and "FF1A0E06" or line.colour)
      FadeIn(text)
    end
  end
  LogInfo("Harbour Lights: well done")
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
        local scale = thing[6]
        for i = 0, 6 do pulse:AddKey(SCALE, i * 0.25, (i % 2 == 0) and scale or scale * 1.3) end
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
