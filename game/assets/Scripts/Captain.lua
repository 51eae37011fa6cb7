-- Harbour Lights: the captain is the game manager's current player. The game manager
-- loads the players when the game starts and saves the current one when it ends; naming
-- the captain makes the first player (saved at once) or renames the current one.

Captain = {}

-- The captain's name; empty while there is no player.
function Captain.Name()
  return GM:GetCurrPlayerName()
end

-- The exact name of the player whose name is this one but for the case of A to Z.
local function PlayerNamed(name)
  local lower = string.lower(name)
  for i = 0, GM:GetProfilesCount() - 1 do
    local other = GM:GetPlayerName(i)
    if string.lower(other) == lower then return other end
  end
  return nil
end

-- The first player: made, made current and saved.
local function Enlist(name)
  GM:AddPlayer(name)
  GM:SetCurrPlayer(name)
  GM:SaveCurrentPlayer()
end

-- The current player under a new name: a player of that name takes over the settings and
-- the progress of the current one, and the old player goes only once the new one is
-- safely saved. Nothing changes when the current player cannot be saved first.
local function Rename(old, name)
  if not GM:SaveCurrentPlayer() then
    LogError("Harbour Lights: the captain " .. old .. " could not be saved; the name stays")
    return
  end
  local oldPath = GM:GetCurrPlayerGameState():GetPath()
  local difficulty = GM:GetDifficulty()
  GM:AddPlayer(name)  -- with the current player's volumes and cursor
  GM:SetCurrPlayer(name)
  GM:GetCurrPlayerGameState():Load(oldPath)
  GM:SetDifficulty(difficulty)
  if GM:SaveCurrentPlayer() then GM:DeletePlayer(old) end
end

-- Gives the captain a name and answers the captain's name afterwards. An empty name, or
-- one that differs from the captain's only in the case of its letters, changes nothing;
-- the name of another player makes that player the captain.
function Captain.SetName(name)
  local current = GM:GetCurrPlayerName()
  if name == "" or name == current then return current end
  local existing = PlayerNamed(name)
  if existing then
    if existing ~= current then GM:SetCurrPlayer(existing) end
  elseif current == "" then
    Enlist(name)
  else
    Rename(current, name)
  end
  return GM:GetCurrPlayerName()
end

-- The captain has finished the lighthouse before (the player's game state keeps it).
function Captain.HasFinishedLighthouse()
  if not GM:IsCurrPlayerExist() then return false end
  local state = GM:GetCurrPlayerGameState()
  return state:HasState("Lighthouse", "Scenes") and state:GetState("Lighthouse", "Scenes"):GetAt(0) == "finished"
end

-- What the title says to the captain: a welcome by name, another for one who has
-- finished the lighthouse; nothing while the captain has no name.
function Captain.Greeting()
  local name = Captain.Name()
  if name == "" then return "" end
  if Captain.HasFinishedLighthouse() then
    return "Welcome back, captain " .. name .. "! The lighthouse shines again."
  end
  return "Welcome aboard, captain " .. name .. "!"
end
