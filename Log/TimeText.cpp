/*
 * Formats the local time of the moment of the call; the clock is read afresh for each text.
 */
#include "Log/TimeText.h"

#include <ctime>

namespace ORN {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own struct, so threads asking at once share no buffer.
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string GetTimeString() {
  const std::tm now = LocalNow();
  char buffer[256];
  return std::string(buffer, std::strftime(buffer, sizeof buffer, "%H:%M:%S", &now));
}

std::string GetDateString() {
  const std::tm now = LocalNow();
  char buffer[256];
  return std::string(buffer, std::strftime(buffer, sizeof buffer, "%d.%m.%Y", &now));
}

std::string GetDateTimeString() { return GetDateString() + " " + GetTimeString(); }

}  // namespace ORN
