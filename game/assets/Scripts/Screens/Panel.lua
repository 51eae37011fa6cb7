-- Harbour Lights: the task panel of a hidden-object scene, a strip across the bottom of
-- the screen. On its left the tasks are listed in three columns (the engine lays them
-- out and keeps their counts; a done task is dimmed); in the middle the hint button
-- with its gauge, which fills while the hint charges (the engine counts the charge down,
-- its length set by the player's difficulty). A click on the charged hint button shows
-- one thing still to find and starts the charge again.

local HINT_MODE = 2  -- the hint charges, and the task list is shown
local FONT_SCALE = 0.8
local ORDINARY_COLOUR, ACTION_COLOUR = "0xFFF4E8D0", "0xFFFFC040"
local DONE_COLOUR = "FF8A7A60"
local GAUGE_X, GAUGE_Y, GAUGE_SCALE = 758, 744, 0.85
local HINT_Y = 704
local CENTRED = 4 + 64

local function Cell(path, index, width, height, hotX, hotY)
  local animation = ScriptCreateAnimation("assets/Texture/Interface/" .. path, index * width, 0, width, height, 1, 0)
  animation:SetHotSpot(hotX or width / 2, hotY or height / 2)
  return animation
end

local function GaugePart(full)
  local animation = ScriptCreateAnimation("assets/Texture/Interface/hint_gauge.png", 0, full and 20 or 0, 128, 20, 1, 0)
  animation:SetHotSpot(0, 10)
  return animation
end

LPanel = ScreenClass(function(self, screen)
  screen:SetZ(100)
  self.strip = screen:CreateObject("strip", Picture("Interface/task_panel.png"), SCR_W / 2, SCR_H - 52, 0, 0, 1, 1)
  local left = GAUGE_X - 64 * GAUGE_SCALE
  screen:CreateObject("gauge", GaugePart(false), left, GAUGE_Y, 1, 0, GAUGE_SCALE, GAUGE_SCALE)
  self.fill = screen:CreateObject("gauge_fill", GaugePart(true), left, GAUGE_Y, 2, 0, 0, GAUGE_SCALE)

  local button = CreateButton(Cell("button_menu.png", 0, 192, 56), Cell("button_menu.png", 1, 192, 56),
                              Cell("button_menu.png", 2, 192, 56), "hint", screen)
  button:AttachTo(screen)
  button:SetXY(GAUGE_X, HINT_Y)
  button:SetScale(0.58)
  button:SetZ(3)
  button:SetAction("OnButtonHintPress", self)
  local caption = button:GetCaption()
  caption:SetFont("assets/Fonts/DejaVuSansBold_32.fnt")
  caption:SetScale(0.9)
  caption:SetTextAlignment(CENTRED)
  button:SetTitle("Hint")
  Cursors.Clickable(button)
  self.hint = button
  -- The mode is set before the scene fills the list.
  screen:SetPanelMode(HINT_MODE)
  screen:SetHoTaskListVisible(true)
end)

-- The scene has loaded: the hint starts charging, and the hint button's place is told.
function LPanel:StartCharge()
  LogInfo("Harbour Lights: the hint button lies at " .. GAUGE_X .. " " .. HINT_Y)
  self.screen:SetDelayTimer(self.screen:GetHintChargeDuration(), HINT_MODE)
end

function LPanel:OnButtonHintPress()
  if self.screen:GetDelayTimer() > 0 then
    LogInfo("Harbour Lights: the hint is still charging")
    return
  end
  scene_screen:GetScriptedObject():ShowHint()
  self.screen:SetDelayTimer(self.screen:GetHintChargeDuration(), HINT_MODE)
end

-- The charge reported by the engine.
function LPanel:SetPanelMode(mode) end
function LPanel:UpdateFilling(duration, left, mode)
  if not self.charging then
    self.charging = true
    LogInfo(string.format("Harbour Lights: the hint charges for %.1f seconds", left))
  end
  self.fill:SetScaleXY(GAUGE_SCALE * (1 - left / duration), GAUGE_SCALE)
end
function LPanel:OnFillingComplete(mode, unchanged)
  self.fill:SetScaleXY(GAUGE_SCALE, GAUGE_SCALE)
  if self.charging then LogInfo("Harbour Lights: the hint is ready") end
  self.charging = false
end
function LPanel:SaveDelayTimerState(fraction, mode) self.chargeLeft = fraction end
function LPanel:DifficultyChanged(mode) LogInfo("Harbour Lights: the hint charges for the new difficulty") end

-- The task list's place and looks, asked by the engine.
function LPanel:GetHoTaskListStartX() return -490 end
function LPanel:GetHoTaskListStartY() return -44 end
function LPanel:GetDefaultHoTaskListCols() return 3 end
function LPanel:GetHoTaskCaptionsDY() return 21 end
function LPanel:GetHoTaskListWidth() return 640 end
function LPanel:GetHoTaskListBgObject() return self.strip end
function LPanel:GetDefaultHoTaskListFontScale() return FONT_SCALE end
function LPanel:GetActionHoTaskColor() return ACTION_COLOUR end
function LPanel:GetOrdinaryHoTaskColor() return ORDINARY_COLOUR end
function LPanel:StrikeOutHoTask(caption, atBuild)
  caption:SetColor(DONE_COLOUR)
  LogInfo("Harbour Lights: scene StrikeOutHoTask " .. caption:GetName() .. " " .. tostring(atBuild))
end
