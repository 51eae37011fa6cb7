/*
 * Runs the in-game console: it turns key events into an input line, passes finished lines to the
 * scripts and draws their answers. `Create` registers the one console with the object manager, and
 * `Update` then drains the input queue through `HandleKeyDown`. Typed lines and lines from command
 * files meet in `ExecuteInput`, which records and saves the history before it calls the scripts.
 * `typedText_` keeps the player's own text while Tab shows completions in `inputLine_`. The
 * history file is loaded at construction, and one that could not be used is set aside before the
 * next save.
 */
#include "Engine/Console/Console.h"

#include <cerrno>
#include <cstring>

#include "Engine/Console/ConsoleHistoryText.h"
#include "Engine/Engine.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Profiler/ExecutionTimer.h"
#include "Font/Font.h"
#include "Graphic/DrawingUtilities.h"
#include "Helpers/FileContent.h"
#include "Helpers/PathText.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptManager.h"
#include "System/FileAside.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"
#include "System/KeyMap.h"
#include "System/Utilities/SystemUtilities.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// Set by `Create` and cleared by the destructor; this pointer does not own the console.
CConsole* g_console = nullptr;

constexpr float kOutputScale = 0.8f;
constexpr const char* kAsideSuffix = ".corrupt";
constexpr float kTextMargin = 10.0f;
constexpr std::uint32_t kOutputColour = 0xFF206CFFu;
constexpr std::uint32_t kInputColour = 0xFF00FF11u;

namespace VirtualKey = System::VirtualKey;

// "  help  " has its first character at 2 and its last at 5, which gives length 4. Text of white
// space alone gives an empty string, which `ExecuteInput` ignores.
std::string Trimmed(const std::string& text) {
  static const char kWhiteSpace[] = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The file's bytes from disk, or the text for why they could not be read: the system's,
// what stands under the name when it is no regular file (a named pipe is never waited on),
// or the size of a file far larger than any command file (one that something keeps
// writing is not followed).
bool ReadFromDisk(const std::filesystem::path& path, std::string* content, std::string* error) {
  System::SReadFailure failure;
  if (System::ReadFileBytes(path, content, System::FileBound::kConsoleCommands, &failure)) return true;
  *error = failure.Text();
  return false;
}

}  // namespace

CConsole* CConsole::Existing() { return g_console; }

CConsole* CConsole::Instance() {
  if (g_console) return g_console;
  CEngine* engine = CEngine::Instance();
  // Returns null while the engine is not far enough along; a later call tries again.
  if (!engine || !engine->GetScriptManager() || !CObjectManager::Instance()) return nullptr;
  SContext context;
  context.scripts = engine->GetScriptManager();
  context.resources = engine->GetResourceManager();
  context.userDataPath = engine->GetUserDataPath();
  context.screenWidth = engine->GetScreenWidth();
  return Create(context);
}

CConsole* CConsole::Create(const SContext& context) {
  // An existing console wins, and the context passed in is then ignored.
  if (g_console) return g_console;
  CObjectManager* manager = CObjectManager::Instance();
  if (!manager) {
    ORN_REPORT_ERROR("The console is made only while the object manager exists.");
    return nullptr;
  }
  auto* console = new CConsole(context);
  // Set before the manager and the scripts are called, so that code they reach finds this console
  // instead of making a second one.
  g_console = console;
  console->SetLayer(1000.0f);
  console->SetZ(1000.0f);
  manager->AddObject(console);
  console->Stop();
  console->SetVisible(false);
  // Slow tasks report here from now on (the engine takes this back when it shuts down).
  CExecutionTimer::SetConsoleOutput([](const std::string& text) {
    // The console is looked up at each report rather than captured, so a report after its
    // destruction is dropped.
    if (CConsole* existing = CConsole::Existing()) existing->AddOutput(text);
  });
  if (context.scripts) {
    // The console is published first so that the registration function can already use it.
    console->PublishToScripts(context.scripts->GetLuaState());
    context.scripts->CallFunction("RegisterConsoleCommands");
  }
  return console;
}

CConsole::CConsole(const SContext& context)
    : historyFilePath_(context.userDataPath / kHistoryFileName),
      scripts_(context.scripts),
      resources_(context.resources),
      screenWidth_(context.screenWidth) {
  SetName("Console");
  visible_ = false;
  OnVisibilityChanged();
  paused_ = true;
  OnPauseChanged();
  LoadHistory();
}

CConsole::~CConsole() {
  // A console that is not the registered one must not clear the pointer or the timer's output.
  if (g_console == this) {
    g_console = nullptr;
    CExecutionTimer::SetConsoleOutput(nullptr);
  }
}

void CConsole::Go() {
  CObject::Go();
  inputLine_.clear();
}

CFont* CConsole::Font() {
  // Loaded on first use. While there is no font, each call tries again, and callers must accept
  // null.
  if (!font_ && resources_) font_ = resources_->GetFont(FS::FromAnsi(fontName_));
  return font_.get();
}

// Output.

void CConsole::AddOutput(const std::string& text) {
  std::vector<std::string> lines;
  if (CFont* font = Font()) {
    // Line widths depend on the scale, so the text is split at the scale `Render` uses for output.
    // The font's own scale is put back afterwards. A screen 1024 wide leaves 1004 between the
    // margins.
    const float scale = font->GetScale();
    font->SetScale(kOutputScale);
    lines = font->SplitIntoLines(text, screenWidth_ - 2.0f * kTextMargin);
    font->SetScale(scale);
  } else {
    lines.push_back(text);
  }
  // The newest line goes to the front, so index 0 is the lowest line drawn and trimming at the
  // back drops the oldest.
  for (const std::string& line : lines) outputLines_.push_front(line);
  while (outputLines_.size() > kMaxOutputLines) outputLines_.pop_back();
}

void CConsole::RegisterCommand(const std::string& name) {
  // A name listed twice would stop Tab from moving on, as `Autocomplete` looks for the first match
  // of the current word.
  for (const std::string& command : commands_) {
    if (command == name) return;
  }
  commands_.push_back(name);
}

// Input.

void CConsole::Update(float, SMouseHitContext&) {
  // Cleared at the start of each update, so the flag tells only of commands entered since then.
  ranCommandThisFrame_ = false;
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  lleInputEvent event;
  // Every event of the frame is the console's: objects updated after it see none.
  while (lle->Input_GetEvent(&event)) {
    if (event.type == lleInputEventType::KeyDown) HandleKeyDown(event);
  }
}

void CConsole::HandleKeyDown(const lleInputEvent& event) {
  // True means the key is used up; false lets its character be typed as well.
  if (HandleKey(event)) return;
  TypeCharacter(event.chr, event.flags);
}

void CConsole::TypeCharacter(int character, int flags) {
  // The range leaves out control characters, so Return and Backspace type nothing although
  // `HandleKey` returns false for them.
  const bool printable = character >= 33 && character <= 125;
  // A space is taken only after another character that is no space, so typing produces neither
  // leading nor double spaces. Pasted text does not pass through here.
  const bool space = character == ' ' && !inputLine_.empty() && inputLine_.back() != ' ';
  if (!printable && !space) return;
  if (flags & (lleInputFlag::Ctrl | lleInputFlag::Alt)) return;
  inputLine_ += static_cast<char>(character);
  typedText_ = inputLine_;
}

bool CConsole::HandleKey(const lleInputEvent& event) {
  const bool ctrl = (event.flags & lleInputFlag::Ctrl) != 0;
  switch (event.key) {
    case VirtualKey::Back:
      // The shortened line becomes the new typed text, so the next Tab completes from it and not
      // from the earlier prefix.
      if (!inputLine_.empty()) inputLine_.pop_back();
      typedText_ = inputLine_;
      return false;
    case VirtualKey::Tab:
      Autocomplete();
      return true;
    case VirtualKey::Return: {
      const std::string line = Trimmed(inputLine_);
      if (ExecuteInput(line)) ranCommandThisFrame_ = true;
      inputLine_.clear();
      typedText_.clear();
      return false;
    }
    case VirtualKey::Up:
      RecallPrevious();
      return true;
    case VirtualKey::Down:
      RecallNext();
      return true;
    case 'C':
      if (!ctrl) return false;
      SystemUtilities::SetClipboardText(inputLine_);
      return true;
    case 'V':
      if (!ctrl) return false;
      inputLine_ += SystemUtilities::GetClipboardText();
      typedText_ = inputLine_;
      return true;
    // Used up here so that the key's character does not land in the input line.
    case kConsoleKey:
      return true;
    default:
      return false;
  }
}

void CConsole::RecallPrevious() {
  // Position 0 is the oldest entry and `history_.size()` stands for the empty line after the
  // newest. With three entries, Up moves from 3 to 2 and shows the last one.
  if (historyPosition_ == 0) return;
  --historyPosition_;
  inputLine_ = historyPosition_ < history_.size() ? history_[historyPosition_] : std::string();
  typedText_ = inputLine_;
}

void CConsole::RecallNext() {
  ++historyPosition_;
  if (historyPosition_ < history_.size()) {
    inputLine_ = history_[historyPosition_];
  } else {
    // Going past the newest entry stays at the empty line, so repeated Down presses do not run the
    // position away.
    historyPosition_ = static_cast<unsigned>(history_.size());
    inputLine_.clear();
  }
  typedText_ = inputLine_;
}

void CConsole::Autocomplete() {
  if (inputLine_.empty()) return;
  std::vector<const std::string*> candidates;
  for (const std::string& command : commands_) {
    // Matching uses the typed text, not the completion shown, so repeated Tabs keep the same
    // candidates. With "help" and "heap" registered in that order, "he" becomes "help ", then
    // "heap ", then "help " again.
    if (command.compare(0, typedText_.size(), typedText_) == 0) candidates.push_back(&command);
  }
  if (candidates.empty()) {
    // With no matching command, the scripts complete the line from both texts.
    if (scripts_) inputLine_ = scripts_->CallFunctionForString("GetAutocompletion", {typedText_, inputLine_});
    return;
  }
  const std::string word = SplitString(inputLine_, " ").front();
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (*candidates[i] == word) {
      // The line already shows this candidate, so the next one is taken, going back to the first
      // after the last.
      chosen = i + 1 < candidates.size() ? i + 1 : 0;
      break;
    }
  }
  inputLine_ = *candidates[chosen] + " ";
}

bool CConsole::ExecuteInput(const std::string& line) {
  if (line.empty()) return false;
  // Only an immediate repeat is left out; the same line may occur again further back.
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  historyPosition_ = static_cast<unsigned>(history_.size());
  // Saved before the command runs, so the line is kept even if the command ends the program.
  SaveHistory();
  if (!scripts_) return true;
  const std::string answer = scripts_->CallFunctionForString("ProcessConsoleCommand", {line});
  if (!answer.empty()) AddOutput(answer);
  return true;
}

// Files.

void CConsole::LoadHistory() {
  historyPassedOver_ = false;
  std::error_code error;
  if (!std::filesystem::exists(historyFilePath_, error)) return;  // no history yet
  const std::string shown = FS::ToGenericAnsi(historyFilePath_);
  std::string text;
  System::SReadFailure failure;
  if (!System::ReadFileBytes(historyFilePath_, &text, System::FileBound::kSettings, &failure)) {
    if (failure.error == ENOENT) return;  // gone in the meantime
    // Tells `SaveHistory` that the file holds something that was not loaded and must be moved
    // aside first.
    historyPassedOver_ = true;
    CLog::Instance().Warning("Console history cannot be read; starting without it: " + shown + ": " + failure.Text());
    return;
  }
  SConsoleHistory loaded;
  if (!ParseConsoleHistory(text, &loaded)) {
    historyPassedOver_ = !text.empty();  // an empty file holds nothing to keep
    CLog::Instance().Warning("Console history does not begin with its position; starting without it: " + shown);
    return;
  }
  history_ = std::move(loaded.entries);
  historyPosition_ = loaded.position;
}

void CConsole::SaveHistory() {
  if (historyPassedOver_) {
    // What the history could not be read from is kept, never written over.
    const std::filesystem::path aside = System::MoveAside(historyFilePath_, kAsideSuffix);
    // ENOENT means the file is gone, so there is nothing to keep and saving goes on. After any
    // other failure the flag stays set, and the next save tries again.
    if (aside.empty() && errno != ENOENT) {
      CLog::Instance().Error("Console history " + FS::ToGenericAnsi(historyFilePath_) +
                             " could not be read nor set aside (" + std::strerror(errno) + "); it is not saved over");
      return;
    }
    historyPassedOver_ = false;
    if (!aside.empty()) {
      CLog::Instance().Warning("Console history that could not be read was set aside as " +
                               FS::ToGenericAnsi(aside));
    }
  }
  // Cutting and fitting work on a copy, which replaces the members only once it has been written.
  // The size limit is the one `LoadHistory` reads with, so that the saved file is not too large to
  // load.
  SConsoleHistory saved{historyPosition_, history_};
  CutConsoleHistory(&saved);
  FitConsoleHistory(&saved, System::FileBound::kSettings);
  if (!FS::WriteTextFile(FormatConsoleHistory(saved), historyFilePath_, true)) return;
  history_ = std::move(saved.entries);
  historyPosition_ = saved.position;
}

bool CConsole::RunFile(const std::string& filePath) {
  ORN_ASSERT(!filePath.empty(), "");
  const std::filesystem::path file = FS::FromAnsi(filePath);
  std::string content;
  std::string error;
  if (!ReadFromDisk(file, &content, &error)) {
    CLog::Instance().Warning("Console command file " + filePath + " cannot be read: " + error);
    AddOutput(error);
    return false;
  }
  std::error_code ignored;
  // Different spellings of one path, such as "a.txt" and "./a.txt", must give the same key, or a
  // file could start itself under another spelling.
  const std::filesystem::path key = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ignored), ignored);
  // The key is present while the file's commands run, so this catches a file that starts itself,
  // directly or through another file.
  if (!filesRunning_.insert(key).second) {
    const std::string refusal = filePath + " is already running: a command file cannot run itself.";
    CLog::Instance().Warning("Console: " + refusal);
    AddOutput(refusal);
    return false;
  }
  struct SRunning {
    std::set<std::filesystem::path>& files;
    std::filesystem::path key;
    // Removes the key on every way out of the function, exceptions included, so that the file can
    // be run again.
    ~SRunning() { files.erase(key); }
  } running{filesRunning_, key};

  // The content was read whole beforehand, so changes to the file do not affect this run. Each
  // command enters the history as if typed.
  for (const std::string& command : ReadConsoleCommands(content)) ExecuteInput(command);
  return true;
}

// Drawing.

void CConsole::Render() {
  CFont* font = Font();
  if (!font) return;
  const float fontHeight = font->GetHeight();
  const float height = static_cast<float>(height_);
  FillRect(lleRect(0.0f, 0.0f, screenWidth_, fontHeight + height));

  // The font object may have other users, so its scale, colour and blend mode are saved here and
  // restored at the end.
  const float scale = font->GetScale();
  const std::uint32_t colour = font->GetColor();
  const int blend = font->GetBlendMode();
  font->SetScale(kOutputScale);
  font->SetColor(kOutputColour);
  font->SetBlendMode(0);
  const float x = x_ + kTextMargin;
  const float lineHeight = fontHeight * font->GetLineSpacing() * kOutputScale;
  for (std::size_t i = 0; i < outputLines_.size(); ++i) {
    // Lines are stacked upwards from the input line: with `y_` 0, height 300 and line height 16,
    // index 0 lies at 284 and index 1 at 268. Lines at or above -20 are skipped, as they lie off
    // the top.
    const float y = y_ + height - lineHeight * static_cast<float>(i + 1);
    if (y > -20.0f) font->Render(x, y, lleAlign::Left, outputLines_[i]);
  }
  font->SetColor(kInputColour);
  font->SetScale(1.0f);
  font->Render(x, y_ + height, lleAlign::Left, "> " + inputLine_ + "#");
  font->SetScale(scale);
  font->SetColor(colour);
  font->SetBlendMode(blend);
}

}  // namespace ORN
