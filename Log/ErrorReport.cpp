#include "Log/ErrorReport.h"

#include "Log/Log.h"

namespace ORN {
namespace {

std::function<void()>& FailureHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

std::string SourceName(const char* file) {
  // The build maps the project's root away from __FILE__, leaving "Engine/Engine.cpp".
  std::string name = file ? file : "";
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  return name;
}

void ReportError(const char* file, int line, const std::string& text) {
  CLog::Instance().Error(SourceName(file) + "(" + std::to_string(line) + "): " + text);
  // The hook is taken out while it runs, so an error inside it cannot recurse.
  std::function<void()> hook = std::move(FailureHook());
  if (hook) {
    hook();
    if (!FailureHook()) FailureHook() = std::move(hook);
  }
}

void ReportFailedCheck(const char* expression, const char* file, int line, const std::string& message) {
  ReportError(file, line, std::string("Assertion failed: (") + expression + ") " + message);
}

void SetFailureHook(std::function<void()> hook) { FailureHook() = std::move(hook); }

}  // namespace ORN
