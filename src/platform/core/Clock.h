#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// A local calendar date and time, to the millisecond.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
    std::int64_t Ticks() const;
    static DateTime FromTicks(std::int64_t ticks);
    bool operator==(const DateTime&) const = default;
};

// The device's local date and time; tests set it.
class Clock {
  public:
    static DateTime Now();
    static void SetNow(std::optional<DateTime> fixed);
    // Moves a set clock on by `seconds` (no effect on the device clock).
    static void Advance(double seconds);
};

}  // namespace platform
