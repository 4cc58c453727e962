#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Ticks from 0001-01-01 to 1970-01-01, the system clock's epoch.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

DateTime ClampedTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks, kind);
}

class SystemClockSource final : public ClockSource {
public:
    DateTime UtcNow() const override {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
        const auto sinceEpoch =
            std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return ClampedTicks(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
    }

    TimeSpan LocalOffset(const DateTime& utc) const override {
        // Whole seconds are enough: zone offsets never have a fraction of a second.
        std::int64_t seconds = (utc.Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
        if (utc.Ticks() < kUnixEpochTicks && (utc.Ticks() - kUnixEpochTicks) % TimeSpan::TicksPerSecond != 0)
            --seconds;
        const auto when = static_cast<std::time_t>(seconds);
        // localtime_r alone does not re-read TZ; tzset does, and is cheap when TZ did not change.
        ::tzset();
        std::tm local{};
        if (::localtime_r(&when, &local) == nullptr) return TimeSpan::Zero();
        return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
    }
};

std::mutex g_sourceMutex;
std::shared_ptr<ClockSource> g_source;  // null means the system clock

std::shared_ptr<ClockSource> CurrentSource() {
    static const std::shared_ptr<ClockSource> system = std::make_shared<SystemClockSource>();
    std::lock_guard lock(g_sourceMutex);
    return g_source ? g_source : system;
}

}  // namespace

DateTime Clock::UtcNow() {
    return CurrentSource()->UtcNow();
}

DateTime Clock::Now() {
    return UtcToLocal(UtcNow());
}

TimeSpan Clock::LocalOffset(const DateTime& utc) {
    return CurrentSource()->LocalOffset(utc);
}

DateTime Clock::UtcToLocal(const DateTime& utc) {
    if (utc.Kind() == DateTimeKind::Local) return utc;
    return ClampedTicks(utc.Ticks() + LocalOffset(utc).Ticks(), DateTimeKind::Local);
}

DateTime Clock::LocalToUtc(const DateTime& local) {
    if (local.Kind() == DateTimeKind::Utc) return local;
    const auto source = CurrentSource();
    // The offset belongs to the UTC instant we are looking for: guess with the offset at the local
    // reading, then correct once with the offset at the guess (right except inside a summer-time jump).
    const std::int64_t ticks = local.Ticks();
    const DateTime guess = ClampedTicks(
        ticks - source->LocalOffset(ClampedTicks(ticks, DateTimeKind::Utc)).Ticks(), DateTimeKind::Utc);
    return ClampedTicks(ticks - source->LocalOffset(guess).Ticks(), DateTimeKind::Utc);
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    std::lock_guard lock(g_sourceMutex);
    g_source = std::move(source);
}

void Clock::ResetSource() {
    SetSource(nullptr);
}

FakeClock::FakeClock(DateTime utcNow, TimeSpan localOffset)
    : utcTicks_(0), offsetTicks_(localOffset.Ticks()) {
    SetUtcNow(utcNow);
}

DateTime FakeClock::UtcNow() const {
    return DateTime(utcTicks_.load(), DateTimeKind::Utc);
}

TimeSpan FakeClock::LocalOffset(const DateTime&) const {
    return TimeSpan(offsetTicks_.load());
}

void FakeClock::SetUtcNow(const DateTime& now) {
    if (now.Kind() == DateTimeKind::Local)
        utcTicks_ = ClampedTicks(now.Ticks() - offsetTicks_.load(), DateTimeKind::Utc).Ticks();
    else
        utcTicks_ = now.Ticks();
}

void FakeClock::SetLocalNow(const DateTime& local) {
    utcTicks_ = ClampedTicks(local.Ticks() - offsetTicks_.load(), DateTimeKind::Utc).Ticks();
}

void FakeClock::Advance(TimeSpan span) {
    utcTicks_ = UtcNow().Add(span).Ticks();
}

void FakeClock::SetLocalOffset(TimeSpan offset) {
    offsetTicks_ = offset.Ticks();
}

}  // namespace engine
