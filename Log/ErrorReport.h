#pragma once
// Error reports: "<source>(<line>): <text>" at level Error, where <source> is the
// reporting source file's path in the project without its extension, followed by the
// failure hook (the engine may open the log for the developer). Failed checks report
// "Assertion failed: (<expression>) <message>" and the program carries on.

#include <functional>
#include <string>

namespace ORN {

void ReportError(const char* file, int line, const std::string& text);
void ReportFailedCheck(const char* expression, const char* file, int line, const std::string& message);

// Called after every error report; empty by default.
void SetFailureHook(std::function<void()> hook);

// "Engine/Engine" for "Engine/Engine.cpp".
std::string SourceName(const char* file);

}  // namespace ORN

#define ORN_REPORT_ERROR(text) ::ORN::ReportError(__FILE__, __LINE__, (text))

#define ORN_ASSERT(expression, message)                                               \
  do {                                                                                \
    if (!(expression)) ::ORN::ReportFailedCheck(#expression, __FILE__, __LINE__, (message)); \
  } while (false)
