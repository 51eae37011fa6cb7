/*
 * Splits epoch seconds into days and a time of day, turns the days into a date with integer
 * arithmetic alone, and packs such dates into zip fields.
 */
#include "System/CivilTime.h"

namespace ORN {
namespace System {

SCivilTime CivilTimeFromEpoch(std::int64_t seconds) {
  constexpr std::int64_t kDay = 86400;
  std::int64_t days = seconds / kDay;
  std::int64_t rest = seconds % kDay;
  // Division truncates toward zero, so times before 1970 are moved down a day: -1 becomes day -1
  // with 86399 seconds, 23:59:59 on 1969-12-31.
  if (rest < 0) {
    rest += kDay;
    --days;
  }
  SCivilTime time;
  time.hour = static_cast<int>(rest / 3600);
  time.minute = static_cast<int>(rest % 3600 / 60);
  time.second = static_cast<int>(rest % 60);

  // Days to a proleptic Gregorian date, counting in 400-year eras that start on 1 March.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months from March repeat in groups of 153 days per five; day 306 gives month 10, which is
  // January of the next calendar year.
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  time.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  return time;
}

std::uint16_t ZipTime(const SCivilTime& time) {
  if (time.year < 1980) return 0;
  // Seconds are stored in steps of two, so 59 becomes 29.
  return static_cast<std::uint16_t>((time.hour << 11) | (time.minute << 5) | (time.second / 2));
}

std::uint16_t ZipDate(const SCivilTime& time) {
  if (time.year < 1980) return static_cast<std::uint16_t>((1 << 5) | 1);
  // The year has seven bits; later years are held at 127.
  const int year = time.year > 2107 ? 127 : time.year - 1980;
  return static_cast<std::uint16_t>((year << 9) | (time.month << 5) | time.day);
}

}  // namespace System
}  // namespace ORN
