-- Harbour Lights: the application manager, the first script the engine runs.

ApplicationManager = {}

function ApplicationManager:InitResources()
end

function ApplicationManager:SetBackgroundPattern()
end

function ApplicationManager:StartApplication()
end

function GetScriptApplicationManager()
  return ApplicationManager
end
