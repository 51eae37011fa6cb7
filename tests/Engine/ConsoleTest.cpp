// The developer console on a real window: keys arrive as platform events through the
// window's event path, the scripts are real Lua, the history and command files real files,
// and the drawn console is read back from the window.

#include <gtest/gtest.h>

#include <SDL.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Console/Console.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Font/Font.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptManager.h"
#include "System/Utilities/SystemUtilities.h"
#include "tests/support/FileLimits.h"
#include "tests/support/LuaText.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/RealWindow.h"
#include "tests/support/SpecialFiles.h"

namespace {

using ORN::CConsole;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

// Commands "load", "loadall" and "save" (and "load" once more, which is not added twice);
// every executed line is recorded and answered.
const char kConsoleScripts[] = R"lua(
executed = {}
completions = {}
function RegisterConsoleCommands()
  registered = tostring(Console ~= nil)
  for _, name in ipairs({"load", "loadall", "save", "load"}) do Console:RegisterCommand(name) end
end
function ProcessConsoleCommand(line)
  executed[#executed + 1] = line
  if line == "quiet" then return "" end
  if line == "number" then return 5 end
  if line == "fail" then error("the command failed") end
  if line == "run self" then return tostring(Console:RunFile(SELF)) end
  return "did " .. line
end
function GetAutocompletion(typed, line)
  completions[#completions + 1] = typed .. "|" .. line
  return "print("
end
)lua";

// A key as the platform reports it: the key going down, the text it makes, the key
// going up.
struct SKey {
  SDL_Keycode key;
  const char* text = nullptr;
  Uint16 mod = KMOD_NONE;
};

std::vector<SKey> Text(const std::string& text) {
  std::vector<SKey> keys;
  static std::vector<std::string> characters(256);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    characters[byte] = std::string(1, c);
    const SDL_Keycode key = c == ' ' ? SDLK_SPACE : c == '~' ? SDLK_BACKQUOTE : static_cast<SDL_Keycode>(c);
    keys.push_back({key, characters[byte].c_str(), c == '~' ? static_cast<Uint16>(KMOD_LSHIFT) : Uint16(KMOD_NONE)});
  }
  return keys;
}

const SKey kEnter{SDLK_RETURN};
const SKey kTab{SDLK_TAB};
const SKey kUp{SDLK_UP};
const SKey kDown{SDLK_DOWN};
const SKey kBackspace{SDLK_BACKSPACE};

class ConsoleTest : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ORN::CLog::Instance().SetFilePath(logDir.Path() / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
    ORN::SetLowLevelEngine(lle);
    lle->System_SetStateBool(lleBoolState::RunWhileInactive, true);  // no window manager gives the focus
    resources = std::make_unique<ORN::CResourceManager>();
    objects = std::make_unique<ORN::CObjectManager>();
    scripts = std::make_unique<ORN::CScriptManager>(
        std::vector<ORN::CScriptManager::RegistrarEntry>{{"CConsole", &CConsole::RegisterScriptApi}});
    scripts->RegisterScriptApi();
    scripts->DoString(kConsoleScripts);
    context.scripts = scripts.get();
    context.resources = resources.get();
    context.userDataPath = userData.Path();
    context.screenWidth = static_cast<float>(kWidth);
  }

  void TearDown() override {
    objects.reset();  // deletes the console
    scripts.reset();
    resources.reset();
    ORN::SetLowLevelEngine(nullptr);
    ORN::SetFailureHook(nullptr);
    ORN::CLog::Instance().Close();
    RealWindowTest::TearDown();
  }

  // A console made from the test's context, started and shown as its key does.
  CConsole* Open() {
    console = CConsole::Create(context);
    console->Go();
    console->SetVisible(true);
    objects->Update(0.0f);
    return console;
  }
  // The console goes, and a new one is made (it reads the history file again).
  CConsole* Reopen() {
    console->Destroy();
    objects->Update(0.0f);
    EXPECT_EQ(CConsole::Existing(), nullptr);
    return Open();
  }

  // Hands the keys to the window as the platform does, then runs one frame of updates.
  void Press(const std::vector<SKey>& keys) {
    for (const SKey& key : keys) {
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.state = SDL_PRESSED;
      event.key.keysym.sym = key.key;
      event.key.keysym.scancode = SDL_GetScancodeFromKey(key.key);
      event.key.keysym.mod = key.mod;
      SDL_PushEvent(&event);
      if (key.text) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, key.text, sizeof text.text.text);
        SDL_PushEvent(&text);
      }
      event.type = SDL_KEYUP;
      event.key.state = SDL_RELEASED;
      SDL_PushEvent(&event);
    }
    struct CFrame : IlleListener {
      bool OnFrame() override {
        objects->Update(1.0f / 60.0f);
        lleInputEvent left;
        eventsLeft = lle->Input_GetEvent(&left);
        return true;
      }
      bool OnRender() override { return false; }
      ORN::CObjectManager* objects = nullptr;
      LLE* lle = nullptr;
      bool eventsLeft = false;
    } frame;
    frame.objects = objects.get();
    frame.lle = lle;
    lle->System_SetStateListener(lleListenerState::Listener, &frame);
    lle->System_Start();
    eventsLeftAfterConsole = frame.eventsLeft;
  }
  void Press(const SKey& key) { Press(std::vector<SKey>{key}); }
  void Type(const std::string& text) { Press(Text(text)); }

  // The text the scripts make of the expression.
  std::string Lua(const std::string& expression) {
    return ORN::Test::LuaText(*scripts, expression);
  }
  std::string Executed() { return Lua("table.concat(executed, ',')"); }
  std::string Log() const { return ReadFile(logDir.Path() / "Log.log"); }
  std::filesystem::path HistoryFile() const { return userData.Path() / "ConsoleHistory.txt"; }

  ORN::Test::TempDir logDir;
  ORN::Test::TempDir userData;
  ORN::Test::TempDir files;
  int failures = 0;
  std::unique_ptr<ORN::CResourceManager> resources;
  std::unique_ptr<ORN::CObjectManager> objects;
  std::unique_ptr<ORN::CScriptManager> scripts;
  CConsole::SContext context;
  CConsole* console = nullptr;
  bool eventsLeftAfterConsole = true;
};

TEST_F(ConsoleTest, IsMadeStoppedAndInvisibleInFrontOfEverything) {
  console = CConsole::Create(context);
  EXPECT_EQ(CConsole::Create(context), console);
  EXPECT_EQ(console->GetName(), "Console");
  EXPECT_FALSE(console->IsVisible());
  EXPECT_TRUE(console->IsPaused());
  EXPECT_EQ(console->GetLayer(), 1000.0f);
  EXPECT_EQ(console->GetZ(), 1000.0f);
  EXPECT_EQ(Lua("registered"), "true");
  EXPECT_EQ(console->GetCommands(), (std::vector<std::string>{"load", "loadall", "save"}));
  // Stopped, it takes no input.
  objects->Update(0.0f);
  Type("abc");
  EXPECT_EQ(console->GetInputLine(), "");
  EXPECT_EQ(Lua("Console:IsVisible()"), "false");
  EXPECT_EQ(failures, 0);
}

TEST_F(ConsoleTest, TypingTakesPrintableCharactersAndNothingHeldWithCtrlOrAlt) {
  Open();
  // A space first or after a space, the tilde and the console key's own character are
  // not taken; Backspace takes the last character back.
  Press(Text(" ab  ~c"));
  EXPECT_EQ(console->GetInputLine(), "ab c");
  Press({{SDLK_BACKQUOTE, "`"}, kBackspace});
  EXPECT_EQ(console->GetInputLine(), "ab ");
  EXPECT_EQ(console->GetTypedText(), "ab ");
  Press({{SDLK_x, "x", KMOD_LCTRL}, {SDLK_y, "y", KMOD_LALT}, {SDLK_z, "z", KMOD_RALT}, {SDLK_1, "1"}});
  EXPECT_EQ(console->GetInputLine(), "ab 1");
  EXPECT_EQ(console->GetTypedText(), "ab 1");
  // The console took every event of the frame: nothing is left for the objects after it.
  EXPECT_FALSE(eventsLeftAfterConsole);
  // Starting it again empties the line.
  console->Go();
  EXPECT_EQ(console->GetInputLine(), "");
}

TEST_F(ConsoleTest, CtrlCCopiesTheLineAndCtrlVAppendsTheClipboard) {
  Open();
  Type("abc");
  Press({SDLK_c, nullptr, KMOD_LCTRL});
  EXPECT_EQ(ORN::SystemUtilities::GetClipboardText(), "abc");
  ORN::SystemUtilities::SetClipboardText("def");
  Press({SDLK_v, nullptr, KMOD_LCTRL});
  EXPECT_EQ(console->GetInputLine(), "abcdef");
  EXPECT_EQ(console->GetTypedText(), "abcdef");
}

TEST_F(ConsoleTest, EnterExecutesTheTrimmedLineAndTheHistoryRecallsIt) {
  Open();
  Press(Text("load one "));
  Press(kEnter);
  EXPECT_EQ(console->GetInputLine(), "");
  EXPECT_EQ(Executed(), "load one");
  ASSERT_EQ(console->GetOutputLines().size(), 1u);
  EXPECT_EQ(console->GetOutputLines()[0], "did load one");  // the answer, not the line
  Type("quiet");
  Press(kEnter);  // an empty answer prints nothing
  EXPECT_EQ(console->GetOutputLines().size(), 1u);
  Press(kEnter);  // an empty line executes nothing
  for (const char* line : {"quiet", "save", "save", "load one"}) {
    Type(line);
    Press(kEnter);
  }
  EXPECT_EQ(Executed(), "load one,quiet,quiet,save,save,load one");
  // A line repeated at once is kept once; again after another line, again.
  EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"load one", "quiet", "save", "load one"}));
  EXPECT_EQ(console->GetHistoryPosition(), 4u);
  EXPECT_EQ(ReadFile(HistoryFile()), "4\nload one\nquiet\nsave\nload one\n");

  struct Step {
    SKey key;
    const char* line;
    unsigned position;
  };
  const Step steps[] = {{kUp, "load one", 3}, {kUp, "save", 2},   {kUp, "quiet", 1},  {kUp, "load one", 0},
                        {kUp, "load one", 0}, {kDown, "quiet", 1}, {kDown, "save", 2}, {kDown, "load one", 3},
                        {kDown, "", 4},       {kDown, "", 4}};
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(console->GetInputLine(), step.line);
    EXPECT_EQ(console->GetTypedText(), step.line);
    EXPECT_EQ(console->GetHistoryPosition(), step.position);
  }
}

TEST_F(ConsoleTest, TabCyclesTheCommandsThatBeginWithTheTypedText) {
  Open();
  Press(kTab);  // nothing to complete
  EXPECT_EQ(console->GetInputLine(), "");
  Type("lo");
  for (const char* expected : {"load ", "loadall ", "load "}) {
    Press(kTab);
    EXPECT_EQ(console->GetInputLine(), expected);
    EXPECT_EQ(console->GetTypedText(), "lo");
  }
  EXPECT_EQ(Lua("#completions"), "0");

  // Typing goes on from the completed line.
  Type("x");
  EXPECT_EQ(console->GetTypedText(), "load x");
  // No command begins with it: the scripts complete, given the typed text first.
  Press({kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace});
  Type("pr");
  Press(kTab);
  EXPECT_EQ(Lua("completions[1]"), "pr|pr");
  EXPECT_EQ(console->GetInputLine(), "print(");
  EXPECT_EQ(console->GetTypedText(), "pr");
}

TEST_F(ConsoleTest, OutputWrapsToTheScreenAndKeepsTheNewestFifty) {
  Open();
  scripts->DoString("Console:Log('first')");
  const std::string longText =
      "the harbour lights came on one by one along the quay while the boats came home through the mist";
  console->AddOutput(longText);
  const auto& lines = console->GetOutputLines();
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "first");
  // Read from the top down, the wrapped text keeps its order, nearest the prompt last.
  std::string joined;
  for (std::size_t i = lines.size() - 1; i-- > 0;) joined += (joined.empty() ? "" : " ") + lines[i];
  EXPECT_EQ(joined, longText);

  for (int i = 1; i <= 51; ++i) scripts->DoString("Console:Log('line " + std::to_string(i) + "')");
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front(), "line 51");
  EXPECT_EQ(lines.back(), "line 2");
  scripts->DoString("Console:ClearOutput(); Console:SetHeight(60)");
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(Lua("Console:GetHeight()"), "60");
}

TEST_F(ConsoleTest, CommandFilesRunTheirCommandsAndReportWhatCannotBeRead) {
  Open();
  const auto file = files.Path() / "commands.txt";
  WriteFile(file, "; a comment\n\nload one\r\n  save \n;load two\nquiet");
  EXPECT_EQ(Lua("Console:RunFile('" + file.generic_string() + "')"), "true");
  // Lines are executed untrimmed, and enter the history.
  EXPECT_EQ(Executed(), "load one,  save ,quiet");
  EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"load one", "  save ", "quiet"}));

  struct Case {
    const char* what;
    std::string path;
    const char* output;
  };
  // Only a regular file is read: a named pipe is never waited on, and a file far larger than
  // any command file is not read at all.
  ORN::Test::CNamedPipe pipe(files.Path() / "pipe.txt");
  ORN::Test::MakeSparseFile(files.Path() / "huge.txt");
  const Case cases[] = {{"a missing file", (files.Path() / "missing.txt").string(), "No such file or directory"},
                        {"a folder", files.Path().string(), "a folder, not a file"},
                        {"a named pipe", pipe.Path().string(), "a named pipe, not a file"},
                        {"a file far too large", (files.Path() / "huge.txt").string(),
                         "File too large: 68719476736 bytes, more than the 4194304 bytes such a file may hold"},
                        {"no path", "", "No such file or directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = console->GetOutputLines().size();
    EXPECT_FALSE(console->RunFile(c.path));
    // The reason, wrapped to the screen's width, newest line first.
    const auto& lines = console->GetOutputLines();
    std::string output;
    for (std::size_t i = lines.size() - before; i-- > 0;) output += (output.empty() ? "" : " ") + lines[i];
    EXPECT_EQ(output, c.output);
  }
  EXPECT_FALSE(pipe.WasWaitedOn());
  EXPECT_EQ(failures, 1);
  EXPECT_NE(Log().find("): Assertion failed: (!filePath.empty()) \n"), std::string::npos) << Log();

  // A file that runs itself stops at its second start.
  const auto self = files.Path() / "self.txt";
  WriteFile(self, "run self\n");
  scripts->DoString("SELF = '" + self.generic_string() + "'");
  EXPECT_TRUE(console->RunFile(self.string()));
  EXPECT_EQ(Executed(), "load one,  save ,quiet,run self");
  EXPECT_EQ(console->GetOutputLines()[0], "false");
  EXPECT_NE(Log().find("self.txt is already running"), std::string::npos) << Log();
}

TEST_F(ConsoleTest, TheHistoryFileCarriesTheHistoryToTheNextRun) {
  Open();
  for (const char* line : {"load one", "save"}) {
    Type(line);
    Press(kEnter);
  }
  Reopen();
  EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"load one", "save"}));
  EXPECT_EQ(console->GetHistoryPosition(), 2u);
  Press(kUp);
  EXPECT_EQ(console->GetInputLine(), "save");

  // Files that hold no usable history, or one damaged in part.
  struct Case {
    const char* what;
    const char* bytes;  // null: no file
    std::vector<std::string> history;
    const char* recalled;  // by Up
    bool warned;
  };
  const Case cases[] = {
      {"no file", nullptr, {}, "", false},
      {"no position", "load\nsave\n", {}, "", true},
      {"an empty file", "", {}, "", true},
      {"a position beyond the entries", "9\nload\nsave\n", {"load", "save"}, "save", false},
      {"written with CR LF", "1\r\nload\r\nsave\r\n", {"load", "save"}, "load", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(HistoryFile());
    if (c.bytes) WriteFile(HistoryFile(), c.bytes);
    const std::size_t logSize = Log().size();
    Reopen();
    EXPECT_EQ(console->GetHistory(), c.history);
    Press(kUp);
    EXPECT_EQ(console->GetInputLine(), c.recalled);
    const bool warned = Log().find("Warning: Console history", logSize) != std::string::npos;
    EXPECT_EQ(warned, c.warned) << Log();
  }
  EXPECT_EQ(failures, 0);
}

// The history is a settings text, read under the bound of settings: one far beyond it is
// passed over unread, at no cost in memory, as one that holds no history is; at the next
// save what could not be read is set aside, never written over, and a command file still
// saves the history line by line.
TEST_F(ConsoleTest, AHistoryThatCannotBeReadIsPassedOverAndKept) {
  // Read in a child of its own, a history of 1000 MiB costs what an empty one does (the
  // old way, it was read whole and copied: some 2 GB).
  constexpr std::uint64_t kHugeHistory = std::uint64_t{1000} << 20;
  ORN::Test::MakeSparseFile(HistoryFile(), kHugeHistory, "\nlast\n");
  const long peakKiB = ORN::Test::PeakGrowthInChild([&] {
    ORN::Test::CDataGrowthLimit limit(256);
    try {
      return Open()->GetHistory().empty();
    } catch (const std::bad_alloc&) {
      return false;
    }
  });
  EXPECT_GE(peakKiB, 0) << "the history was read";
  EXPECT_LT(peakKiB, 16 * 1024);

  const auto commands = files.Path() / "commands.txt";
  WriteFile(commands, "load one\nsave\n");
  struct Case {
    const char* what;
    const char* bytes;  // null: the huge file
    std::string warning;
  };
  const std::string shown = HistoryFile().generic_string();
  const Case cases[] = {
      {"far too large", nullptr,
       "Console history cannot be read; starting without it: " + shown +
           ": File too large: 1048576000 bytes, more than the 4194304 bytes such a file may hold"},
      {"no position first", "load\nsave\n",
       "Console history does not begin with its position; starting without it: " + shown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(HistoryFile());
    std::filesystem::remove(shown + ".corrupt");
    if (c.bytes) {
      WriteFile(HistoryFile(), c.bytes);
    } else {
      ORN::Test::MakeSparseFile(HistoryFile(), kHugeHistory, "\nlast\n");
    }
    const std::size_t logSize = Log().size();
    console ? Reopen() : Open();
    EXPECT_TRUE(console->GetHistory().empty());
    EXPECT_NE(Log().find("Warning: " + c.warning + "\n", logSize), std::string::npos) << Log();

    EXPECT_TRUE(console->RunFile(commands.string()));
    EXPECT_EQ(ReadFile(HistoryFile()), "2\nload one\nsave\n");
    const std::filesystem::path aside = shown + ".corrupt";
    if (c.bytes) {
      EXPECT_EQ(ReadFile(aside), c.bytes);
    } else {
      std::error_code missing;
      EXPECT_EQ(std::filesystem::file_size(aside, missing), kHugeHistory);
    }
    EXPECT_NE(Log().find("Warning: Console history that could not be read was set aside as " +
                             aside.generic_string() + "\n", logSize),
              std::string::npos)
        << Log();
    EXPECT_FALSE(std::filesystem::exists(shown + ".corrupt.1"));
  }
  EXPECT_EQ(failures, 0);
}

// What the history saves, it reads back: a history whose file would be beyond the bound of
// settings is saved by its newest entries.
TEST_F(ConsoleTest, TheHistoryFileStaysWithinTheBoundItIsReadUnder) {
  Open();
  const std::string longLine = "lua " + std::string(3 << 20, 'x');
  for (const std::string& line : {std::string("load one"), longLine, longLine + "y"}) console->ExecuteInput(line);
  // (Texts of megabytes are compared as a whole, never printed.)
  const std::vector<std::string> newest{longLine + "y"};
  EXPECT_TRUE(console->GetHistory() == newest) << console->GetHistory().size() << " entries";
  EXPECT_EQ(console->GetHistoryPosition(), 1u);
  EXPECT_TRUE(ReadFile(HistoryFile()) == "1\n" + newest[0] + "\n");
  Reopen();
  EXPECT_TRUE(console->GetHistory() == newest) << console->GetHistory().size() << " entries";
}

TEST_F(ConsoleTest, ALongHistoryIsSavedAsItsLastHundredEntries) {
  // Long commands: the history's file is longer than the log.
  const auto command = [](int i) { return "command " + std::to_string(i) + " " + std::string(100, '.') + "\n"; };
  std::string saved = "200\n";
  for (int i = 1; i <= 200; ++i) saved += command(i);
  WriteFile(HistoryFile(), saved);
  Open();
  ASSERT_EQ(console->GetHistory().size(), 200u);

  // Where the file cannot be written (the disk is full), nothing is cut.
  const std::uintmax_t logSize = std::filesystem::file_size(logDir.Path() / "Log.log");
  ASSERT_LT(logSize + 4096, saved.size() / 2) << "the log must be able to grow while the history cannot";
  {
    ORN::Test::CFileSizeLimit full(logSize + 4096);
    console->ExecuteInput("first");
  }
  EXPECT_EQ(console->GetHistory().size(), 201u);
  EXPECT_EQ(console->GetHistoryPosition(), 201u);
  EXPECT_EQ(ReadFile(HistoryFile()), saved);
  EXPECT_NE(Log().find("Can't open file for writing"), std::string::npos) << Log();

  console->ExecuteInput("last");
  std::string expected = "100\n";
  for (int i = 103; i <= 200; ++i) expected += command(i);
  EXPECT_EQ(ReadFile(HistoryFile()), expected + "first\nlast\n");
  EXPECT_EQ(console->GetHistory().size(), 100u);
  EXPECT_EQ(console->GetHistoryPosition(), 100u);
}

TEST_F(ConsoleTest, AnswersThatAreNoTextAndScriptErrorsAreThrownOn) {
  Open();
  try {
    console->ExecuteInput("number");
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "unable to make cast");
  }
  EXPECT_THROW(console->ExecuteInput("fail"), std::exception);
  EXPECT_NE(Log().find("Error:   Script error: [string"), std::string::npos) << Log();
  EXPECT_NE(Log().find("the command failed"), std::string::npos);
  // The lines were taken into the history all the same.
  EXPECT_EQ(console->GetHistory(), (std::vector<std::string>{"number", "fail"}));
}

TEST_F(ConsoleTest, DrawsItsPanelWithTheOutputAboveThePrompt) {
  Open();
  scripts->DoString("Console:SetHeight(60)");
  console->AddOutput("OUTPUT");
  Type("abc");
  Frame([&] { objects->Render(); });

  const ORN::FontPtr font = resources->GetFont("systemfont");
  const int panelBottom = 60 + static_cast<int>(font->GetHeight());
  // The translucent dark blue panel over the black screen: 0xA0002040 at alpha 160/255.
  const std::uint32_t panel = At(kWidth - 5, 5);
  EXPECT_EQ(Channel(panel, 16), 0);
  EXPECT_NEAR(Channel(panel, 8), 0x20 * 160 / 255, 2);
  EXPECT_NEAR(Channel(panel, 0), 0x40 * 160 / 255, 2);
  EXPECT_EQ(At(kWidth - 5, panelBottom - 2), panel);
  EXPECT_EQ(At(kWidth - 5, panelBottom + 2) & 0xFFFFFF, 0u);

  // Green text on the prompt's line, blue text on the output line above it.
  const auto anyPixel = [&](int top, int bottom, const std::function<bool(std::uint32_t)>& test) {
    for (int y = top; y < bottom; ++y)
      for (int x = 10; x < 120; ++x)
        if (test(At(x, y))) return true;
    return false;
  };
  EXPECT_TRUE(anyPixel(60, panelBottom, [](std::uint32_t c) { return Channel(c, 8) > 150 && Channel(c, 16) < 60; }));
  const int outputTop = 60 - static_cast<int>(font->GetHeight() * font->GetLineSpacing() * 0.8f);
  EXPECT_TRUE(anyPixel(outputTop, 60, [](std::uint32_t c) { return Channel(c, 0) > 150 && Channel(c, 16) < 120; }));
  EXPECT_FALSE(anyPixel(0, outputTop - 1, [](std::uint32_t c) { return Channel(c, 0) > 150; }));
}

}  // namespace
