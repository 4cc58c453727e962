/*
 * Tests the process-wide clock and the conversions between UTC and local time that rest on its
 * current source. Most tests install a FakeClock with a fixed offset and then move or reset it
 * through the pointer they keep. The system source is tested by changing the TZ variable, with
 * ScopedTz restoring it afterwards. The fixture puts the system source back after each test, so no
 * fake time leaks into the next one.
 */
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

// GoogleTest finds this through the argument's namespace, so it has to stand in engine and not in
// the unnamed namespace below. Being static, it can exist in another test file too.
static void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToRoundTripString() << " (ticks " << t.Ticks() << ")";
}

namespace {

constexpr auto Utc = DateTimeKind::Utc;
constexpr auto Local = DateTimeKind::Local;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::ResetSource(); }

    // The clock and the caller share one object, so moving the returned pointer changes what Clock
    // reports at once.
    std::shared_ptr<FakeClock> Install(DateTime utc, TimeSpan offset) {
        auto clock = std::make_shared<FakeClock>(utc, offset);
        Clock::SetSource(clock);
        return clock;
    }
};

TEST_F(ClockTest, FakeClockMovesLocalTimeAcrossTheMorningResetAndTheYearEnd) {
    // 06:59 in a +09:00 zone is 21:59 UTC of the day before.
    auto clock = Install(DateTime(2024, 3, 9, 21, 59, 0, Utc), TimeSpan::FromHours(9));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 10, 6, 59, 0));
    // Equality of DateTime ignores the kind, so the kind needs checks of its own.
    EXPECT_EQ(Clock::Now().Kind(), Local);
    EXPECT_EQ(Clock::UtcNow().Kind(), Utc);
    clock->Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 10, 7, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 3, 9, 22, 0, 0));

    // The local year ends nine hours before the UTC one.
    clock->SetLocalNow(DateTime(2024, 12, 31, 23, 59, 59));
    // 23:59:59 local minus nine hours is 14:59:59 UTC on the same day.
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 12, 31, 14, 59, 59));
    clock->Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 1));
    EXPECT_EQ(Clock::Now().Year(), 2025);
    EXPECT_EQ(Clock::UtcNow().Year(), 2024);

    // A week away.
    clock->Advance(TimeSpan::FromDays(7));
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 8));
}

TEST_F(ClockTest, FakeClockSetters) {
    auto clock = Install(DateTime(2024, 1, 1, 0, 0, 0, Utc), -TimeSpan::FromHours(5));
    EXPECT_EQ(Clock::Now(), DateTime(2023, 12, 31, 19, 0, 0));
    clock->SetUtcNow(DateTime(2024, 6, 1, 12, 0, 0, Local));  // a local value is converted
    // 12:00 local at five hours behind UTC is 17:00 UTC.
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 6, 1, 17, 0, 0));
    clock->SetLocalOffset(TimeSpan::FromHours(1));  // the instant stays, the local reading moves
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 6, 1, 17, 0, 0));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 1, 18, 0, 0));
    EXPECT_EQ(Clock::LocalOffset(Clock::UtcNow()), TimeSpan::FromHours(1));
}

TEST_F(ClockTest, ConversionsFollowTheKindAndClampAtTheCalendarEnds) {
    Install(DateTime(2024, 1, 1, 0, 0, 0, Utc), TimeSpan::FromHours(9));
    // An unspecified value is taken as the opposite of the kind asked for, so the two conversions
    // do not undo each other: noon becomes 03:00 in one direction and 21:00 in the other.
    const DateTime noon(2024, 5, 5, 12, 0, 0);                         // unspecified
    EXPECT_EQ(noon.ToUniversalTime(), DateTime(2024, 5, 5, 3, 0, 0));  // read as local
    EXPECT_EQ(noon.ToUniversalTime().Kind(), Utc);
    EXPECT_EQ(noon.ToLocalTime(), DateTime(2024, 5, 5, 21, 0, 0));  // read as UTC
    EXPECT_EQ(noon.ToLocalTime().Kind(), Local);

    const DateTime utc(2024, 5, 5, 12, 0, 0, Utc);
    EXPECT_EQ(utc.ToUniversalTime().Kind(), Utc);
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
    EXPECT_EQ(Clock::LocalToUtc(Clock::UtcToLocal(utc)), utc);

    // Nine hours more would pass the last tick and nine hours less would fall below tick 0;
    // conversions stop at the end of the calendar, where plain arithmetic would throw.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    EXPECT_EQ(DateTime(0, Local).ToUniversalTime(), DateTime::MinValue());
}

// Runs the test body with TZ set, then puts the old value back.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTz() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which must be restored with unsetenv; setting it to an
    // empty text is a different state.
    std::optional<std::string> old_;
};

TEST_F(ClockTest, SystemSourceFollowsTzIncludingSummerTime) {
    {
        // POSIX counts hours west of UTC, so "-9" means nine hours ahead.
        ScopedTz tz("KST-9");
        EXPECT_EQ(Clock::LocalOffset(DateTime(2024, 1, 1, 0, 0, 0, Utc)), TimeSpan::FromHours(9));
        EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, Utc).ToRoundTripString(), "2024-01-01T00:00:00.0000000Z");
        EXPECT_EQ(DateTime(2024, 1, 1, 9, 0, 0, Local).ToRoundTripString(),
                  "2024-01-01T09:00:00.0000000+09:00");
    }
    // Five hours behind UTC, with summer time from the second Sunday of March to the first Sunday
    // of November; July therefore reads four hours behind.
    ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(Clock::LocalOffset(DateTime(2024, 1, 15, 12, 0, 0, Utc)), -TimeSpan::FromHours(5));
    EXPECT_EQ(Clock::LocalOffset(DateTime(2024, 7, 15, 12, 0, 0, Utc)), -TimeSpan::FromHours(4));
    EXPECT_EQ(Clock::LocalToUtc(DateTime(2024, 7, 15, 8, 0, 0, Local)), DateTime(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(Clock::LocalToUtc(DateTime(2024, 1, 15, 7, 0, 0, Local)), DateTime(2024, 1, 15, 12, 0, 0));
    // Right after the spring change: 03:30 local is 07:30 UTC, not 08:30.
    EXPECT_EQ(Clock::LocalToUtc(DateTime(2024, 3, 10, 3, 30, 0, Local)), DateTime(2024, 3, 10, 7, 30, 0));
    // Dates before 1970 work too.
    EXPECT_EQ(Clock::LocalOffset(DateTime(1950, 1, 1, 0, 0, 0, Utc)), -TimeSpan::FromHours(5));
}

TEST_F(ClockTest, ResetSourceReturnsToTheSystemClock) {
    Install(DateTime(2001, 1, 1, 0, 0, 0, Utc), TimeSpan::Zero());
    EXPECT_EQ(Clock::UtcNow().Year(), 2001);
    Clock::ResetSource();
    const auto system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // Built from whole seconds since 1970, so it can lag the real time by up to a second; the
    // limit of five seconds either way covers that and the time between the calls.
    const DateTime expected = DateTime(1970, 1, 1, 0, 0, 0, Utc).AddSeconds(static_cast<double>(system));
    EXPECT_LT((Clock::UtcNow() - expected).TotalSeconds(), 5.0);
    EXPECT_GT((Clock::UtcNow() - expected).TotalSeconds(), -5.0);
    EXPECT_EQ(Clock::UtcNow().Kind(), Utc);
}

}  // namespace
}  // namespace engine
