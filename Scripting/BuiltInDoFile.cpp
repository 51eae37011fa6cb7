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
// error again, at the next dofile, whatever thread asks. The error itself is not caught on
// its way, so whoever reports it still sees the stack where it happened.
//
// The engine runs the chunk with the main thread as its argument: coroutine.running names
// no thread there, and the main thread's stack is walked from coroutines too.
const char kBuiltInDoFile[] = R"lua(
local mainThread = ...
local doneScriptFiles = {}
local original_dofile = dofile
local getinfo, getlocal = debug.getinfo, debug.getlocal
local runningThread, threadStatus = coroutine.running, coroutine.status
local runOnce

local function currentThread()
  return runningThread() or mainThread
end

local function finish(filename, ...)
  doneScriptFiles[filename] = true
  return ...
end

-- Whether the run that marked the file is still going: a call of dofile for the file is
-- still on the stack of the thread that marked it.
local function stillRunning(filename, thread)
  local level = 0
  if thread == currentThread() then
    level = 3  -- above this function and the call of dofile that asks
  elseif thread ~= mainThread and threadStatus(thread) == "dead" then
    return false  -- a coroutine ended by an error keeps its stack, but runs no more
  end
  local frame = getinfo(thread, level, "f")
  while frame do
    if frame.func == runOnce and select(2, getlocal(thread, level, 1)) == filename then return true end
    level = level + 1
    frame = getinfo(thread, level, "f")
  end
  return false
end

runOnce = function(filename, force)
  local mark = doneScriptFiles[filename]
  if mark and not force and not DEBUG_FORCE_DOFILE_ENABLED then
    if mark == true or stillRunning(filename, mark) then return end
  end
  doneScriptFiles[filename] = currentThread()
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
