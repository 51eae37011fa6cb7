-- Harbour Lights: the game's cursors. The engine asks for them once at start-up: first
-- RegisterCursors, then CreateCursorAnimation for each cursor name; the animation
-- returned is drawn at the mouse while the custom cursor is shown.
--
-- The screens ask for the cursor through Cursors.Show: the one named for what is under
-- the pointer (the hand over a thing, the key in hand), the default elsewhere, and every
-- screen puts back the default when it loses the pointer, the focus or its life while it
-- shows another cursor. The controls that can be clicked or dragged (buttons, check boxes,
-- sliders) are made known once through Cursors.Clickable: while the engine has one of
-- them under the pointer (hovered, enabled, shown, on a screen that runs) the hand shows,
-- and what the screens asked for comes back when the pointer leaves it.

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

Cursors = {current = "CursorDefault", wanted = "CursorDefault", overControl = false, controls = {}}

-- Shows the named cursor, at once or after the delay in seconds. A change at once also
-- drops a change still waiting (the gears of the start giving way to the arrow later).
local function Apply(name, delay)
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

local function IsHovered(control)
  return control:IsMouseOver() and control:IsEnabled() and control:IsVisible() and not control:IsPaused()
end

-- Whether a control is under the pointer; controls that have gone are forgotten.
local function IsOverAControl()
  local over = false
  for i = #Cursors.controls, 1, -1 do
    local alive, hovered = pcall(IsHovered, Cursors.controls[i])
    if not alive then
      table.remove(Cursors.controls, i)
    elseif hovered then
      over = true
    end
  end
  return over
end

-- The screens' cursor: shown at once (or after the delay), unless the pointer is on a
-- control, where the hand stays until it leaves.
function Cursors.Show(name, delay)
  Cursors.wanted = name
  Cursors.overControl = IsOverAControl()
  if Cursors.overControl then
    Apply("CursorHand")
  else
    Apply(name, delay)
  end
end

-- A control that can be clicked or dragged: the hand over it. The first one starts the
-- watch, which looks at the controls once a frame.
function Cursors.Clickable(control)
  Cursors.controls[#Cursors.controls + 1] = control
  if Cursors.watching then return end
  Cursors.watching = true
  Cursors.Watch()
end

function Cursors.Watch()
  local over = IsOverAControl()
  if over ~= Cursors.overControl then
    Cursors.overControl = over
    Apply(over and "CursorHand" or Cursors.wanted)
  end
  ENGINE:GlobalTimerDoString("Cursors.Watch()", 0)
end
