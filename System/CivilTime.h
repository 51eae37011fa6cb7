#pragma once
// Calendar date and time of a moment in UTC, worked out without the C library (its time
// conversions may lock or allocate, which a signal handler must not do).

#include <cstdint>

namespace ORN {
namespace System {

struct SCivilTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Seconds since 1970-01-01 00:00:00 UTC.
SCivilTime CivilTimeFromEpoch(std::int64_t seconds);

// The time and date fields of a zip entry (local-time fields, given UTC here); dates
// before 1980 are given as 1980-01-01.
std::uint16_t ZipTime(const SCivilTime& time);
std::uint16_t ZipDate(const SCivilTime& time);

}  // namespace System
}  // namespace ORN
