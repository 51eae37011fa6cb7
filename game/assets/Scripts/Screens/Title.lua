-- Harbour Lights: the title screen. The harbour at dusk with a few things lying about (the
-- lantern swings in the wind) and a boat crossing the water behind the pier: pointing at
-- a thing lifts it and shows the hand, the wheel turns it, and a click on its visible part
-- finds it (the transparent parts of its picture do not count) with a click of sound: it
-- rises, grows and fades away, moved by an effector, then it is put away. The harbour's
-- story is told page by page at the top; the buttons go into the lighthouse (the
-- hidden-object scene), open the options, turn the story's pages and leave the game, and
-- the check box shows or hides the story. The C key rolls the credits at once, Escape ends
-- them. Under the story the title greets the captain by name (and a message tells when the
-- lighthouse could not be opened). While it has the focus it counts the demonstration's
-- seconds, from the start again at any input.
--
-- The cursor: the hand over a thing (and over the controls, through Cursors.Clickable),
-- the default elsewhere; the screen puts the default back when it loses the focus, goes,
-- or dims for the credits.

dofile("assets/Scripts/Interface.lua")
dofile("assets/Scripts/Captain.lua")

TitleScreen = {}
TitleScreen.__index = TitleScreen

local THINGS = {
  {"coin", 300, 420}, {"key", 520, 380}, {"shell", 700, 520},
  {"lantern", 200, 250}, {"compass", 820, 260}, {"bell", 460, 600},
}

local LIFTED_SCALE = 1.15
-- The depths of the harbour's parts: the boats, the pier in front of them, and the things
-- (10 and up).
local BOAT_Z, PIER_Z = 5, 8
-- Where the boats' hulls meet the water (the pier's deck hides their lower part), and the
-- pier's rectangle in the harbour (tools/assetgen/SceneArt.h draws it there).
local BOAT_WATERLINE = 538
local PIER = {0, 504, 352, 112}
-- The effector tracks.
local X, Y, ANGLE, OPACITY, SCALE = 0, 1, 2, 3, 4
-- Virtual keys.
local KEY_ESCAPE, KEY_C = 27, 67

local FONT = Interface.FONT
local STORY = "Every evening the harbour master lights the lamps along the quay. " ..
  "Mr. Whitby, the old keeper, swears the lighthouse once burned green for a whole night... " ..
  "Nobody believed him. Then the fishing boats came home with empty nets and full of stories! " ..
  "Tonight the lamps flicker again. Look around the quay: the keeper's things are scattered " ..
  "everywhere, and each one of them remembers a part of that night."
-- The story's box: its top-left corner and size.
local STORY_X, STORY_Y, STORY_W, STORY_H = 300, 36, 440, 96
-- Alignment flags of text objects: left + top.
local LEFT_TOP = 1 + 16
-- The greeting's and the message's lines, centred under the story.
local GREETING_X, GREETING_Y, NOTICE_Y = 520, 148, 178

local Picture, Cell = Interface.Picture, Interface.Cell

-- The engine calls the class with the screen it made for it; the instance it returns
-- hears everything that happens on that screen.
setmetatable(TitleScreen, {__call = function(class, screen)
  -- The screen owns its sound handles; the audio manager has loaded the track.
  local self = setmetatable({screen = screen, things = {}, found = {}, foundCount = 0, putAway = {},
                             click = screen:CreateSound("click")}, class)
  Harbour.screen = self
  -- The harbour itself is one of the screen's objects, below the things, so that the
  -- screen reports the wheel turned over the water too (it reports the wheel only over an
  -- object); it is no thing: it is neither lifted, turned nor found.
  self.background = screen:CreateObject("harbour", Picture("Backgrounds/harbour_dusk.png"), SCR_W / 2, SCR_H / 2, 0, 0, 1, 1)
  -- The pier stands in front of the boats, which sail behind it: a picture of its own,
  -- cut out of the harbour at its place (left, top, width, height), above the boats and
  -- below the things. Like the harbour, it is no thing.
  local left, top, width, height = unpack(PIER)
  self.pier = screen:CreateObject("pier", Picture("Harbour/pier.png"), left + width / 2, top + height / 2, PIER_Z, 0, 1, 1)
  for i, thing in ipairs(THINGS) do
    local name, x, y = thing[1], thing[2], thing[3]
    self.things[name] = screen:CreateObject(name, Picture("Objects/" .. name .. ".png"), x, y, 10 + i, 0, 1, 1)
  end
  -- The lantern swings in the evening wind until it is found.
  local swing = self.things.lantern:CreateEffector()
  swing:AddHarmoniouslyChangingLoopPropertyKeys(ANGLE, -6, 6, 2.4, 24)
  swing:Play()
  self:LaunchBoat()
  self:BuildStory()
  self:BuildGreeting()
  self:BuildControls()
  return self
end})

-- A boat sails across the harbour, on the water behind the pier and below the things: a
-- composition of three layers, the sail hanging on the hull and the pennant on the top of
-- the mast. When it has crossed, it goes (it destroys itself at its end) and its end
-- action sends another one.
function TitleScreen:LaunchBoat()
  local seconds = Harbour.boatSeconds
  local boat = CreateAEComposition()
  boat:SetName("boat")
  local hull = ScriptCreateAELayer(Picture("Compositions/boat_hull.png"), "hull")
  local sail = ScriptCreateAELayer(Picture("Compositions/boat_sail.png"), "sail")
  local flutter = ScriptCreateAnimation("assets/Texture/Compositions/boat_pennant.png", 0, 0, 32, 16, 4, 8)
  flutter:Play()
  local pennant = ScriptCreateAELayer(flutter, "pennant")
  -- The first layer added is drawn on top.
  boat:AddLayer(hull)
  boat:AddLayer(sail)
  boat:AddLayer(pennant)
  boat:RegisterParentInfo("sail", "hull")
  boat:RegisterParentInfo("pennant", "sail")

  -- Positions of a layer that hangs on another are in the other's picture.
  hull:SetHotSpotRatio(0.5, 1)
  sail:SetHotSpotRatio(0.5, 1)
  sail:SetXY(80, 10)
  pennant:SetHotSpot(0, 8)
  pennant:SetXY(42, 4)
  local course = hull:GetEffector()
  course:AddKey(X, 0, -120)
  course:AddKey(X, seconds, SCR_W + 120)
  local sway = sail:GetEffector()
  for second = 0, seconds do
    course:AddKey(Y, second, BOAT_WATERLINE + (second % 2) * 4)
    sway:AddKey(ANGLE, second, (second % 2 == 0) and -3 or 3)
  end

  boat:SetDuration(seconds)
  boat:SetEndAction("BoatCrossed", self)
  boat:SetZ(BOAT_Z)
  boat:AttachTo(self.screen)
  boat:Play()
end

function TitleScreen:BoatCrossed(boat)
  LogInfo("Harbour Lights: the " .. boat:GetName() .. " has crossed the harbour")
  self:LaunchBoat()
end

function TitleScreen:BuildStory()
  local story = CreateTextObject(FONT, "")
  story:AttachTo(self.screen)
  story:SetXY(STORY_X, STORY_Y)
  story:SetZ(50)
  story:SetBorderSize(STORY_W, STORY_H)
  story:SetTextAlignment(LEFT_TOP)
  story:SetColor("FFFFF4E0")
  local pages = story:ExplodeText(STORY, STORY_W, STORY_H, true)
  self.pages = {}
  for i = 0, pages:size() - 1 do self.pages[#self.pages + 1] = pages:get(i) end
  self.story = story
  self:ShowPage(1)
end

function TitleScreen:ShowPage(page)
  self.page = page
  self.story:SetTextRaw(self.pages[page])
  LogInfo("Harbour Lights: page " .. page .. " of " .. #self.pages)
end

-- The captain's greeting, and the message left for the player (once).
function TitleScreen:BuildGreeting()
  self.greeting = Interface.Label(self, "", GREETING_X, GREETING_Y, Interface.CENTRED)
  self.greeting:SetColor("FFFFE080")
  self:Greet()
  local notice = Harbour.notice or ""
  Harbour.notice = nil
  self.notice = Interface.Label(self, notice, GREETING_X, NOTICE_Y, Interface.CENTRED)
  self.notice:SetColor("FFFF9070")
  if notice ~= "" then LogInfo("Harbour Lights: the title tells: " .. self.notice:GetText()) end
end

-- The greeting follows the captain's name (the options may rename the captain).
function TitleScreen:Greet()
  local text = Captain.Greeting()
  if text == self.greeting:GetText() then return end
  self.greeting:SetText(text)
  if text ~= "" then LogInfo("Harbour Lights: the title greets: " .. self.greeting:GetText()) end
end

function TitleScreen:BuildControls()
  self.play = Interface.MenuButton(self, "play", "Play", 880, 480, "OnPlay")
  self.options = Interface.MenuButton(self, "options", "Options", 880, 550, "OnOptions")
  self.nextPage = Interface.MenuButton(self, "next_page", "Next page", 880, 620, "OnNextPage")
  self.leave = Interface.MenuButton(self, "leave", "Leave", 880, 690, "OnLeave")
  local box = CreateCheckBox()
  box:AttachTo(self.screen)
  box:SetXY(600, 700)
  box:SetZ(60)
  box:SetRect(580, 680, 40, 40)
  box:SetOffAnimation(Cell("checkbox.png", 0, 40, 40))
  box:SetOnAnimation(Cell("checkbox.png", 1, 40, 40))
  box:SetChecked(true)
  box:SetAction("OnStoryToggled", self)
  Cursors.Clickable(box)
  local label = Interface.Label(self, "Show the story", 630, 700)
  self.controls = {self.story, self.greeting, self.notice, self.play, self.options, self.nextPage, self.leave, box, label}
end

-- Dims the harbour behind the credits, over black: the things and the controls go, and
-- so does a hand shown over one of them.
function TitleScreen:Dim()
  ENGINE:SetBackgroundPattern(nil, false)
  self.background:SetOpacity(0.35)
  self.pier:SetOpacity(0.35)
  for name, thing in pairs(self.things) do
    if not self.putAway[name] then thing:Hide() end
  end
  for _, control in ipairs(self.controls) do
    control:SetEnabled(false)
    control:Hide()
  end
  self.pointing = nil
  Cursors.Show("CursorDefault")
end

function TitleScreen:OnPlay(button)
  LogInfo("Harbour Lights: into the lighthouse")
  ApplicationManager:EnterLighthouse()
end

-- The options come over the harbour, which waits (without the focus) until they close.
function TitleScreen:OnOptions(button)
  GM:SetCurrentScreen(CreateScriptedScreen("OptionsScreen", "assets/Scripts/Screens/Options.lua"))
  LogInfo("Harbour Lights: the options are open")
end

function TitleScreen:OnNextPage(button)
  self:ShowPage(self.page % #self.pages + 1)
end

function TitleScreen:OnLeave(button)
  LogInfo("Harbour Lights: leaving the harbour")
  ENGINE:Exit()
end

function TitleScreen:OnStoryToggled(box)
  if box:IsChecked() then self.story:Show() else self.story:Hide() end
  LogInfo("Harbour Lights: the story is " .. (box:IsChecked() and "shown" or "hidden"))
end

function TitleScreen:MouseCallbacksAllowed() return not Credits.roll end
function TitleScreen:OnUpdate(seconds)
  if Credits.roll then
    if ENGINE:IsKeyDown(KEY_ESCAPE) then CreditsFinished() end
  elseif ENGINE:IsKeyDown(KEY_C) then
    Credits:Show()
  else
    Demonstration:Watch(seconds)
  end
  self:PutAwayFound(false)
end

-- Puts away the found things whose find has ended (their effector has deleted itself),
-- or, `now`, every found thing, however far its find has gone.
function TitleScreen:PutAwayFound(now)
  for name in pairs(self.found) do
    if not self.putAway[name] and (now or not self.things[name]:IsEffectorExists("found")) then
      self.putAway[name] = true
      self.screen:DeleteObject(name)
      LogInfo("Harbour Lights: put away the " .. name)
    end
  end
end
function TitleScreen:OnMouseMove(position, previous) end

-- A thing of the harbour, not the harbour itself nor one found already.
function TitleScreen:IsThing(object)
  local name = object:GetName()
  return self.things[name] ~= nil and not self.found[name]
end

function TitleScreen:OnObjectMouseEnter(object)
  if not self:IsThing(object) then return end
  object:SetScale(LIFTED_SCALE)
  self.pointing = object:GetName()
  Cursors.Show("CursorHand")
  LogInfo("Harbour Lights: pointing at the " .. object:GetName())
end

function TitleScreen:OnObjectMouseLeave(object)
  if not self.things[object:GetName()] then return end
  if not self.found[object:GetName()] then object:SetScale(1) end
  self.pointing = nil
  Cursors.Show("CursorDefault")
end

function TitleScreen:OnUpdateCursorOverObject(object) end

function TitleScreen:OnObjectMouseDown(object)
  if not self:IsThing(object) then return end
  local name = object:GetName()
  self.found[name] = true
  self.foundCount = self.foundCount + 1
  LogInfo("Harbour Lights: found the " .. name)
  self.click:PlaySound()
  object:DestroyEffectors()
  object:SetAngle(0)
  local away = object:CreateEffector()
  away:SetName("found")
  away:AddKey(Y, 0, object:GetY()); away:AddKey(Y, 0.6, object:GetY() - 80)
  away:AddKey(SCALE, 0, object:GetScale()); away:AddKey(SCALE, 0.6, 1.6)
  away:AddKey(OPACITY, 0, 1); away:AddKey(OPACITY, 0.4, 1); away:AddKey(OPACITY, 0.6, 0)
  away:Play()
  if self.foundCount == #THINGS then LogInfo("Harbour Lights: everything is found") end
end

function TitleScreen:OnObjectMouseUp(object) end
function TitleScreen:OnObjectRightMouseDown(object) end
function TitleScreen:OnObjectRightMouseUp(object) end

function TitleScreen:OnMouseWheelRotate(wheel)
  Demonstration:Restart()
  local object = self.screen:GetObjectUnderMouse()
  if object and self:IsThing(object) then object:SetAngle(object:GetAngle() + 15 * wheel) end
end

function TitleScreen:OnShow() end
function TitleScreen:OnHide() end
-- The focus back (after the options): the count starts again, the greeting follows the
-- captain's name, and a thing still lifted under the pointer shows the hand again (the
-- controls take their hover back by themselves).
function TitleScreen:OnGainFocus()
  Demonstration:Restart()
  self:Greet()
  if self.pointing and not self.found[self.pointing] then Cursors.Show("CursorHand") end
  LogInfo("Harbour Lights: the title screen has the focus")
end
-- The controls have lost their hover; a lifted thing leaves the hand to the default too.
-- The harbour waits while it has no focus (the options over it), its things as they are:
-- a thing still rising and fading from its find is put away at once, so that no find
-- stands frozen half-way beside the panel.
function TitleScreen:OnLostFocus()
  if self.pointing then Cursors.Show("CursorDefault") end
  self:PutAwayFound(true)
end
function TitleScreen:OnDestroy()
  if Harbour.screen == self then Harbour.screen = nil end
  if self.pointing then Cursors.Show("CursorDefault") end
end
function TitleScreen:OnButtonPress(name) end
function TitleScreen:OnButtonDepress(name) end
function TitleScreen:OnButtonMouseEnter(name) end
function TitleScreen:OnButtonMouseLeave(name) end
function TitleScreen:OnBeforeSendWidgetAction(name) end
function TitleScreen:OnAfterSendWidgetAction(name) end
