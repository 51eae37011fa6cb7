#include "Scripting/BuiltInDoFile.h"

namespace ORN {

// dofile(filename, force): runs each file once per name (force, or the global
// DEBUG_FORCE_DOFILE_ENABLED, runs it again). A loose file runs through the original
// dofile; otherwise the text comes from the packs. A packed script that does not compile
// raises its compiler message.
//
// A file is marked with the thread that runs it while it runs, so a file that reaches
// itself is not run again inside, and is done only once its run has come to its end. A
// run that fails (no such file, a compile error, a run-time error) leaves its mark but no
// call of dofile for it on its thread's stack: such a file is run again, and raises its
// error again, at the next dofile. The error itself is not caught on its way, so whoever
// reports it still sees the stack where it happened.
const char kBuiltInDoFile[] = R"lua(
local doneScriptFiles = {}
local original_dofile = dofile
local getinfo, getlocal = debug.getinfo, debug.getlocal
local runningThread, threadStatus = coroutine.running, coroutine.status
local mainThread = {}  -- coroutine.running names no thread for the main one
local runOnce

local function finish(filename, ...)
  doneScriptFiles[filename] = true
  return ...
end

-- Whether the run that marked the file is still going.
local function stillRunning(filename, thread)
  if thread ~= (runningThread() or mainThread) then
    -- Another thread's run is over only when that thread is.
    return thread == mainThread or threadStatus(thread) ~= "dead"
  end
  local level = 3  -- above this function and the call of dofile that asks
  local frame = getinfo(level, "f")
  while frame do
    if frame.func == runOnce and select(2, getlocal(level, 1)) == filename then return true end
    level = level + 1
    frame = getinfo(level, "f")
  end
  return false
end

runOnce = function(filename, force)
  local mark = doneScriptFiles[filename]
  if mark and not force and not DEBUG_FORCE_DOFILE_ENABLED then
    if mark == true or stillRunning(filename, mark) then return end
  end
  doneScriptFiles[filename] = runningThread() or mainThread
  assert(IsFileExists(filename), tostring(filename) .. " - invalid path.")
  if IsFileExistsRaw(filename) then
    return finish(filename, original_dofile(filename))
  end
  local text = GetLuaFileFromPack(filename)
  local chunk, message = loadstring(text)
  if not chunk then
    error(message, 0)
  end
  return finish(filename, chunk())
end
dofile = runOnce
)lua";

const unsigned kBuiltInDoFileSize = sizeof kBuiltInDoFile;

}  // namespace ORN
