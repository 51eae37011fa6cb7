#pragma once
// The current local time as text.

#include <string>

namespace ORN {

std::string GetTimeString();      // "%H:%M:%S"
std::string GetDateString();      // "%d.%m.%Y"
std::string GetDateTimeString();  // date, a space, time

}  // namespace ORN
