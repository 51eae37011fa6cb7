/*
 * Measures the time since construction and reports it once it reaches the threshold. CheckNow does
 * the reporting, both on request and from the destructor; the text goes to the console hook, if
 * one is set, and then to the log.
 */
#include "Engine/Profiler/ExecutionTimer.h"

#include <exception>
#include <locale>
#include <sstream>

#include "Engine/LowLevelEngine.h"
#include "Log/Log.h"
#include "System/Clock.h"
#include "lle/lle.h"

namespace ORN {
namespace {

constexpr char kMarker[] = "%1%";
constexpr std::size_t kMarkerLength = sizeof(kMarker) - 1;

// A function-local static is built on first use, so the hook can be set or read during static
// initialisation too. It is empty until installed.
CExecutionTimer::ConsoleOutput& ConsoleOutputHook() {
  static CExecutionTimer::ConsoleOutput output;
  return output;
}

}  // namespace

CExecutionTimer::CExecutionTimer(float threshold) : CExecutionTimer(threshold, kDefaultMessage) {}

CExecutionTimer::CExecutionTimer(float threshold, const std::string& message)
    : messageFormat_(message), startTime_(NowInSeconds()), threshold_(threshold) {}

CExecutionTimer::~CExecutionTimer() {
  if (stopped_) return;
  // An exception leaving a destructor would end the program, so failures are only logged.
  try {
    CheckNow();
  } catch (const std::exception& error) {
    CLog::Instance().Error(std::string("Execution timer report failed: ") + error.what());
  } catch (...) {
    CLog::Instance().Error("Execution timer report failed.");
  }
}

double CExecutionTimer::NowInSeconds() {
  // The low-level engine's millisecond clock; before there is one, the same clock read
  // directly.
  LLE* lle = GetLowLevelEngine();
  const double milliseconds = lle ? lle->Timer_GetTicks() : System::GetClock().Milliseconds();
  return milliseconds / 1000.0;
}

double CExecutionTimer::GetElapsedTime() const { return NowInSeconds() - startTime_; }

// Does not stop the timer, so the destructor may report again; CheckAndStop prevents that.
void CExecutionTimer::CheckNow() {
  const double elapsed = GetElapsedTime();
  // Written as a negation so that a NaN threshold never reports.
  if (!(elapsed >= threshold_)) return;
  const std::string text = FormatReport(messageFormat_, elapsed);
  if (const ConsoleOutput& output = ConsoleOutputHook()) output(text);
  CLog::Instance().Debug(text);
}

void CExecutionTimer::CheckAndStop() {
  CheckNow();
  stopped_ = true;
}

std::string CExecutionTimer::FormatReport(const std::string& message, double seconds) {
  std::size_t at = message.find(kMarker);
  if (at == std::string::npos) return message;

  std::ostringstream number;
  // The classic locale keeps the decimal point a dot, whatever the global locale.
  number.imbue(std::locale::classic());
  number << seconds;
  const std::string value = number.str();

  std::string text;
  std::size_t from = 0;
  for (; at != std::string::npos; at = message.find(kMarker, from)) {
    text.append(message, from, at - from);
    text += value;
    // Searching goes on behind the marker: in the default message it is found at 17, so the rest
    // starts at 20.
    from = at + kMarkerLength;
  }
  text.append(message, from, std::string::npos);
  return text;
}

void CExecutionTimer::SetConsoleOutput(ConsoleOutput output) { ConsoleOutputHook() = std::move(output); }

}  // namespace ORN
