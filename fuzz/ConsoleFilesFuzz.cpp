// The console's files: any bytes read as the history file "ConsoleHistory.txt" and as a
// command file. A history that was read is written and read back the same, also after
// it is cut and fitted to its bound as the console does when it saves; a command file gives commands that are
// neither empty nor comments, and the commands it runs come back from the history file
// they enter.

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Console/ConsoleHistoryText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using ORN::SConsoleHistory;

bool Same(const SConsoleHistory& a, const SConsoleHistory& b) {
  return a.position == b.position && a.entries == b.entries;
}

// The history written as the console saves it (cut first) reads back as it was saved.
void CheckSaved(const SConsoleHistory& history) {
  if (history.position > history.entries.size()) __builtin_trap();
  SConsoleHistory saved = history;
  ORN::CutConsoleHistory(&saved);
  if (saved.entries.size() > ORN::kConsoleHistoryMaxEntries || saved.position > saved.entries.size()) __builtin_trap();
  if (history.entries.size() > ORN::kConsoleHistoryMaxEntries &&
      !std::equal(saved.entries.begin(), saved.entries.end(),
                  history.entries.end() - static_cast<std::ptrdiff_t>(saved.entries.size()))) {
    __builtin_trap();  // the newest entries are kept
  }
  SConsoleHistory read;
  if (!ORN::ParseConsoleHistory(ORN::FormatConsoleHistory(saved), &read) || !Same(read, saved)) __builtin_trap();

  // Fitted to the bound of its file (here half its text, which the fuzzer reaches), it keeps
  // its newest entries within the bound, and reads back as it was saved.
  const std::size_t bound = ORN::FormatConsoleHistory(saved).size() / 2;
  SConsoleHistory fitted = saved;
  ORN::FitConsoleHistory(&fitted, bound);
  const std::string text = ORN::FormatConsoleHistory(fitted);
  if ((text.size() > bound && !fitted.entries.empty()) || fitted.position > fitted.entries.size() ||
      !std::equal(fitted.entries.begin(), fitted.entries.end(),
                  saved.entries.end() - static_cast<std::ptrdiff_t>(fitted.entries.size()))) {
    __builtin_trap();
  }
  if (!ORN::ParseConsoleHistory(text, &read) || !Same(read, fitted)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = ORN::Fuzz::Text(data, size);

  SConsoleHistory history;
  if (ORN::ParseConsoleHistory(text, &history)) {
    for (const std::string& entry : history.entries) {
      if (entry.find('\n') != std::string::npos) __builtin_trap();
    }
    CheckSaved(history);
  } else if (!history.entries.empty() || history.position != 0) {
    __builtin_trap();  // nothing is taken from a file that is not a history
  }

  const std::vector<std::string> commands = ORN::ReadConsoleCommands(text);
  if (commands.size() > static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1) __builtin_trap();
  SConsoleHistory ran;
  for (const std::string& command : commands) {
    if (command.empty() || command[0] == ';' || command.find('\n') != std::string::npos) __builtin_trap();
    // Each command enters the history as the console's ExecuteInput adds it.
    if (ran.entries.empty() || ran.entries.back() != command) ran.entries.push_back(command);
    ran.position = static_cast<unsigned>(ran.entries.size());
  }
  CheckSaved(ran);
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  seeds.Add("history", ORN::FormatConsoleHistory({2, {"help", "lua print(1)", "cursor hand", "time"}}));
  seeds.Add("history-crlf", "1\r\nhelp\r\n  spaced  \r\n\r\ntime");
  seeds.Add("history-position", " 12 \t\nquit\nhelp\n");
  seeds.Add("history-bytes", std::string("0\n\xE9t\xE9\0x\n;comment\n\r\n", 20));
  std::string longHistory = "150\n";
  for (int i = 0; i < 230; ++i) longHistory += "command " + std::to_string(i % 7) + "\n";
  seeds.Add("history-long", longHistory);
  seeds.Add("history-not-a-number", "-1\nhelp\n");
  seeds.Add("history-too-large", "4294967296\nhelp\n");
  seeds.Add("commands", "; the sample game's commands\nhelp\n\ncursor hand\r\n  lua  print('x')  \n;time\ntime\ntime\nquit");
  seeds.Add("commands-comments", ";\n;;\n\n\r\n\r\r\n");
  seeds.Add("empty", "");
}
