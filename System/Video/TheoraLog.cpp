/*
 * Each message loads the atomic function pointer once, so the pointer tested for null is the one
 * called.
 */
#include "System/Video/TheoraLog.h"

#include <atomic>

namespace {

std::atomic<TheoraLogFunction> g_logFunction{nullptr};

}  // namespace

void TheoraSetLogFunction(TheoraLogFunction function) { g_logFunction.store(function); }

void TheoraLog(const std::string& message) {
  const TheoraLogFunction function = g_logFunction.load();
  if (function != nullptr) function(message);
}
