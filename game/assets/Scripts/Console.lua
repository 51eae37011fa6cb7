-- Harbour Lights: the developer console's commands. In a developers' build the grave key
-- (`) opens the console over the game; every line entered there comes to
-- ProcessConsoleCommand, and what it answers is printed above the prompt. Tab completes
-- the command names registered here, and otherwise asks GetAutocompletion.

local Commands = {}
local Order = {}

local function Command(name, usage, run)
  Commands[name] = {usage = usage, run = run}
  Order[#Order + 1] = name
end

Command("help", "help: lists the commands", function()
  local lines = {}
  for _, name in ipairs(Order) do lines[#lines + 1] = Commands[name].usage end
  return table.concat(lines, "   ")
end)

Command("lua", "lua CODE: runs the Lua code and prints what it returns", function(code)
  local chunk, problem = loadstring(code, "console")
  if not chunk then return problem end
  local ok, result = pcall(chunk)
  if not ok then return "error: " .. tostring(result) end
  if result == nil then return "" end
  return tostring(result)
end)

Command("cursor", "cursor NAME: shows the named cursor", function(name)
  CursorManager:SetCustomCursor(name)
  return "cursor " .. name
end)

Command("time", "time: seconds since the start", function()
  return string.format("%.1f s", ENGINE:GetCurrentTime())
end)

Command("quit", "quit: leaves the game", function()
  LogInfo("Harbour Lights: quit from the console")
  ENGINE:Exit()
  return ""
end)

function RegisterConsoleCommands()
  for _, name in ipairs(Order) do Console:RegisterCommand(name) end
  Console:Log("Harbour Lights console - type help and press Enter; Tab completes")
end

function ProcessConsoleCommand(line)
  local name, rest = string.match(line, "^(%S+)%s*(.-)$")
  local command = Commands[name]
  if not command then return "unknown command: " .. line end
  return command.run(rest) or ""
end

-- No command begins with the typed text: after "lua ", complete the name of a global.
function GetAutocompletion(typed, line)
  local prefix = string.match(typed, "^lua%s+([%w_]+)$")
  if not prefix then return line end
  local names = {}
  for name in pairs(_G) do
    if type(name) == "string" and string.sub(name, 1, #prefix) == prefix then names[#names + 1] = name end
  end
  if #names == 0 then return line end
  table.sort(names)
  return "lua " .. names[1]
end
