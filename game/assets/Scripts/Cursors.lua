-- Harbour Lights: the game's cursors. The engine asks for them once at start-up: first
-- RegisterCursors, then CreateCursorAnimation for each cursor name; the animation
-- returned is drawn at the mouse while the custom cursor is shown.
--
-- The screens change the cursor through Cursors.Show: the cursor is the one named for
-- what is under the pointer (the hand over a thing or a button), the default elsewhere,
-- and every screen puts back the default when it loses the pointer, the focus or its
-- life while it shows another cursor.

local CURSOR_FOLDER = "assets/Texture/Cursors/"
local CURSOR_SIZE = 32

-- Cursor name = picture, hot spot, and the cell of a sheet (0 for a single picture).
local Pictures = {
  CursorDefault = {file = "arrow.png", x = 2, y = 2},
  CursorHand = {file = "hand.png", x = 12, y = 2},
  CursorHold = {file = "hold.png", x = 16, y = 16},
  CursorClosed = {file = "closed.png", x = 16, y = 16},
  CursorGlass = {file = "search.png", x = 13, y = 13},
  CursorDialog = {file = "dialog.png", x = 5, y = 29},
}

-- The cells of the directions sheet, left to right.
local Directions = {"Left", "Right", "Up", "Down", "LeftUp", "LeftDown", "RightUp", "RightDown"}

function RegisterCursors()
  for cell, direction in ipairs(Directions) do
    Pictures["CursorDirection" .. direction] = {file = "directions.png", x = 16, y = 16, cell = cell - 1}
  end
end

function CreateCursorAnimation(name)
  if name == "CursorGears" then
    -- Four frames of a turning gear, eight a second, round and round.
    local gears = ScriptCreateAnimation(CURSOR_FOLDER .. "gears.png", 0, 0, CURSOR_SIZE, CURSOR_SIZE, 4, 8)
    gears:SetHotSpot(16, 16)
    return gears
  end
  local picture = Pictures[name]
  if not picture then
    LogWarning("Harbour Lights: no picture for the cursor " .. name)
    return nil
  end
  local left = (picture.cell or 0) * CURSOR_SIZE
  local cursor = ScriptCreateAnimation(CURSOR_FOLDER .. picture.file, left, 0, CURSOR_SIZE, CURSOR_SIZE, 1, 0)
  cursor:SetHotSpot(picture.x, picture.y)
  return cursor
end

Cursors = {current = "CursorDefault"}

-- Shows the named cursor, at once or after the delay in seconds. A change at once also
-- drops a change still waiting (the gears of the start giving way to the arrow later).
function Cursors.Show(name, delay)
  if delay then
    CursorManager:SetCustomCursor(name, delay)
  else
    CursorManager:SetCustomCursor(name, 0)
    CursorManager:SetCustomCursor(name)
  end
  if name == Cursors.current then return end
  Cursors.current = name
  LogInfo("Harbour Lights: the cursor is " .. name .. (delay and (" in " .. delay .. " seconds") or ""))
end
