#pragma once
// A stopwatch for slow tasks: started when made, it reports its elapsed time when that
// reached the threshold. The report is the message with every "%1%" replaced by the
// seconds; it goes to the console and to the log at level Debug. A timer reports once
// at its end unless it was stopped; CheckNow reports earlier on request.

#include <functional>
#include <string>

struct lua_State;

namespace ORN {

class CExecutionTimer {
 public:
  // Where reports reach the console. The console installs it; the engine clears it when
  // it starts shutting down, so that a late report goes to the log only and never makes
  // a console while everything is being taken down.
  using ConsoleOutput = std::function<void(const std::string& text)>;

  static constexpr const char* kDefaultMessage = "Execution takes: %1% sec.";

  explicit CExecutionTimer(float threshold);
  CExecutionTimer(float threshold, const std::string& message);
  // Reports unless stopped; never throws.
  ~CExecutionTimer();
  CExecutionTimer(const CExecutionTimer&) = delete;
  CExecutionTimer& operator=(const CExecutionTimer&) = delete;

  // Seconds since the timer was made.
  double GetElapsedTime() const;
  // Reports when the elapsed time has reached the threshold.
  void CheckNow();
  // No report at the end.
  void StopTimer() { stopped_ = true; }
  void CheckAndStop();

  // The message with every "%1%" replaced by the seconds, written as a stream writes a
  // double (up to 6 significant digits). Nothing else in the message is touched.
  static std::string FormatReport(const std::string& message, double seconds);

  static void SetConsoleOutput(ConsoleOutput output);

  static void RegisterScriptApi(lua_State* L);

 private:
  static double NowInSeconds();

  std::string messageFormat_;
  double startTime_;
  float threshold_;
  bool stopped_ = false;
};

}  // namespace ORN
