-- Harbour Lights: what the screens share to build their controls.

Interface = {
  FONT = "assets/Fonts/DejaVuSans_20.fnt",
  CAPTION_FONT = "assets/Fonts/DejaVuSansBold_32.fnt",
  -- Alignment flags of text objects: left + middle, and centre + middle.
  LEFT_MIDDLE = 1 + 64,
  CENTRED = 4 + 64,
}

-- A whole picture, its hot spot in its middle.
function Interface.Picture(path)
  return ScriptCreateAnimationByPath("assets/Texture/" .. path)
end

-- A cell of an interface picture, its hot spot in its middle.
function Interface.Cell(path, index, width, height)
  local animation = ScriptCreateAnimation("assets/Texture/Interface/" .. path, index * width, 0, width, height, 1, 0)
  animation:SetHotSpot(width / 2, height / 2)
  return animation
end

-- A menu button of the owner's screen with a caption; its action is the owner's method.
function Interface.MenuButton(owner, name, title, x, y, action)
  local button = CreateButton(Interface.Cell("button_menu.png", 0, 192, 56), Interface.Cell("button_menu.png", 1, 192, 56),
                              Interface.Cell("button_menu.png", 2, 192, 56), name, owner.screen)
  button:AttachTo(owner.screen)
  button:SetXY(x, y)
  button:SetZ(60)
  button:SetMouseOverScale(1.05)
  button:SetAction(action, owner)
  local caption = button:GetCaption()
  caption:SetFont(Interface.CAPTION_FONT)
  caption:SetScale(0.7)
  caption:SetTextAlignment(Interface.CENTRED)
  caption:SetHighlightColor("FFFFE080")
  button:SetTitle(title)
  Cursors.Clickable(button)
  return button
end

-- A text of the owner's screen.
function Interface.Label(owner, text, x, y, alignment)
  local label = CreateTextObject(Interface.FONT, text)
  label:AttachTo(owner.screen)
  label:SetXY(x, y)
  label:SetZ(60)
  label:SetTextAlignment(alignment or Interface.LEFT_MIDDLE)
  return label
end
