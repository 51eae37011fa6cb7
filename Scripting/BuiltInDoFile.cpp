#include "Scripting/BuiltInDoFile.h"

namespace ORN {

// dofile(filename, force): runs each file once per name (force, or the global
// DEBUG_FORCE_DOFILE_ENABLED, runs it again). A loose file runs through the original
// dofile; otherwise the text comes from the packs. A packed script that does not compile
// raises its compiler message.
const char kBuiltInDoFile[] = R"lua(
local doneScriptFiles = {}
local original_dofile = dofile
dofile = function(filename, force)
  if not force and doneScriptFiles[filename] and not DEBUG_FORCE_DOFILE_ENABLED then
    return
  end
  doneScriptFiles[filename] = true
  assert(IsFileExists(filename), tostring(filename) .. " - invalid path.")
  if IsFileExistsRaw(filename) then
    return original_dofile(filename)
  end
  local text = GetLuaFileFromPack(filename)
  local chunk, message = loadstring(text)
  if not chunk then
    error(message, 0)
  end
  return chunk()
end
)lua";

const unsigned kBuiltInDoFileSize = sizeof kBuiltInDoFile;

}  // namespace ORN
