/*
 * Converts between calendar dates and tick counts, and serves the current time from either the
 * device or a set value. A set time is kept as ticks behind Fixed(), which SetNow writes, Advance
 * moves and Now turns back into a date; while none is set, Now reads the system clock. Both
 * directions go through a day count whose day 0 is 0001-01-01.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/core/Services.h"

namespace platform {
namespace {

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last. 0001-01-01 becomes year 0 with doy 306, giving 306 - 719468 + 719162 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - 719162 + 719468;
    // Division truncates toward zero, so a negative z is lowered by 146096 first, which keeps doe
    // within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // The month must be set by now, since January and February belong to the next calendar year:
    // day 0 gives mp 10, month 1 and year 1.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

struct FixedClock {
    std::optional<std::int64_t> ticks;
};

std::optional<std::int64_t>& Fixed() {
    return Services::Get<FixedClock>().ticks;
}

constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

std::int64_t DateTime::Ticks() const {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * kTicksPerSecond + static_cast<std::int64_t>(millisecond) * 10'000;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime t;
    const std::int64_t seconds = ticks / kTicksPerSecond;
    t.millisecond = static_cast<int>((ticks % kTicksPerSecond) / 10'000);
    const std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    rest %= 3600;
    t.minute = static_cast<int>(rest / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime Clock::Now() {
    if (Fixed()) return DateTime::FromTicks(*Fixed());
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

void Clock::SetNow(std::optional<DateTime> fixed) {
    Fixed() = fixed ? std::optional<std::int64_t>(fixed->Ticks()) : std::nullopt;
}

void Clock::Advance(double seconds) {
    // Adds to the ticks and not to a DateTime, so steps shorter than a millisecond add up; 0.25
    // seconds adds 2,500,000.
    if (Fixed()) *Fixed() += static_cast<std::int64_t>(seconds * kTicksPerSecond);
}

}  // namespace platform
