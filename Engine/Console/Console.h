#pragma once
// The developer console: a command line drawn over the scene, with up to 50 lines of
// output above its prompt, a command history kept in the user's "ConsoleHistory.txt",
// and completion of command names. It knows no commands itself: every entered line goes
// to the scripts' "ProcessConsoleCommand", whose answer is printed; Tab completes from
// the names the scripts registered and otherwise asks the scripts' "GetAutocompletion".
// Scripts register commands and print through the global "Console".
//
// There is one console, a scene object owned by the object manager (see
// "Engine/Object/Object.h"), in front of everything (layer and z 1000). It is made
// stopped and invisible; the engine's console key starts and shows it, or stops and hides
// it. While it runs it takes every input event of the frame.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Engine/Object/Object.h"
#include "Management/ResourceManagement/ResourceTypes.h"

struct lleInputEvent;
struct lua_State;

namespace ORN {

class CResourceManager;
class CScriptManager;

class CConsole : public CObject, private CObjectsTracker<CConsole> {
 public:
  // What the console works with; the engine's own when the console makes itself.
  struct SContext {
    CScriptManager* scripts = nullptr;
    CResourceManager* resources = nullptr;
    std::filesystem::path userDataPath;
    float screenWidth = 0.0f;
  };

  static constexpr std::size_t kMaxOutputLines = 50;
  static constexpr const char* kHistoryFileName = "ConsoleHistory.txt";
  // The key that shows and hides the console (the grave accent key).
  static constexpr int kConsoleKey = 192;

  // The console, made on the first call from the engine's managers; null when there is
  // no engine with a script manager and an object manager to make it from.
  static CConsole* Instance();
  // The console if it was made; never makes it.
  static CConsole* Existing();
  // Makes the console with the given context: loads the history, registers it with the
  // object manager, stopped and invisible, sets the script global "Console" and calls the
  // scripts' "RegisterConsoleCommands". A Lua error is thrown on. Replaces nothing: with a
  // console already made it returns that one. Without an object manager to own it, none
  // is made (reported; null).
  static CConsole* Create(const SContext& context);

  ~CConsole() override;

  void Log(const std::string& text) { AddOutput(text); }
  // Wraps the text to the screen width and stores its lines nearest the prompt.
  void AddOutput(const std::string& text);
  void ClearOutput() { outputLines_.clear(); }
  // Adds the name to the commands completed by Tab, unless it is there already.
  void RegisterCommand(const std::string& name);
  // Executes every line of the file that is neither empty nor a comment (";"). A file
  // that cannot be read is reported on the console and gives false.
  bool RunFile(const std::string& filePath);
  void SetHeight(unsigned height) { height_ = height; }
  unsigned GetHeight() const { return height_; }

  // Adds the line to the history, saves it and has the scripts execute it; false for an
  // empty line.
  bool ExecuteInput(const std::string& line);
  // The editing keys; true when the event is fully handled.
  bool HandleKey(const lleInputEvent& event);
  // Tab: cycles through the registered commands that begin with the typed text.
  void Autocomplete();
  // Reads the history file, a settings text of at most FileBound::kSettings bytes. One
  // that cannot be read (one beyond the bound is not read at all) or holds no history is
  // passed over, logged, and set aside as "ConsoleHistory.txt.corrupt" at the next save.
  void LoadHistory();
  // Writes the history, its oldest entries left out where the file would be beyond the
  // bound it is read under.
  void SaveHistory();

  void Go() override;
  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;

  const std::string& GetInputLine() const { return inputLine_; }
  // Enter ran a command in the console's update of this frame (cleared at the start of
  // its next update).
  bool HasRunCommandThisFrame() const { return ranCommandThisFrame_; }
  const std::string& GetTypedText() const { return typedText_; }
  // Newest first: index 0 is the line nearest the prompt.
  const std::deque<std::string>& GetOutputLines() const { return outputLines_; }
  const std::vector<std::string>& GetHistory() const { return history_; }
  unsigned GetHistoryPosition() const { return historyPosition_; }
  const std::vector<std::string>& GetCommands() const { return commands_; }
  const std::filesystem::path& GetHistoryFilePath() const { return historyFilePath_; }

  static void RegisterScriptApi(lua_State* L);
  // Sets the script global "Console" to this console.
  void PublishToScripts(lua_State* L);

 private:
  explicit CConsole(const SContext& context);

  // One key-down event: the editing keys, else a typed character.
  void HandleKeyDown(const lleInputEvent& event);
  void TypeCharacter(int character, int flags);
  void RecallPrevious();
  void RecallNext();
  // The shared console font; null when there is no resource manager.
  CFont* Font();

  std::filesystem::path historyFilePath_;
  std::string fontName_ = "systemfont";
  std::string inputLine_;
  std::string typedText_;
  std::deque<std::string> outputLines_;
  std::vector<std::string> history_;
  std::vector<std::string> commands_;
  unsigned height_ = 100;
  unsigned historyPosition_ = 0;
  // What stood under the history's name could not be read, or held no history: it is set
  // aside before the history is first saved over it.
  bool historyPassedOver_ = false;
  bool ranCommandThisFrame_ = false;

  CScriptManager* scripts_;
  CResourceManager* resources_;
  FontPtr font_;
  float screenWidth_;
  // The command files being run, so that a file that runs itself stops there.
  std::set<std::filesystem::path> filesRunning_;
};

}  // namespace ORN
