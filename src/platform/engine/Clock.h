#pragma once
#include <atomic>
#include <memory>

#include "platform/engine/DateTime.h"
#include "platform/engine/TimeSpan.h"

namespace engine {

// Where the wall-clock time comes from. Implementations must be safe to call from any thread.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // The current instant, of UTC kind.
    virtual DateTime UtcNow() const = 0;
    // How far local time is ahead of UTC at the given UTC instant (negative west of Greenwich).
    virtual TimeSpan LocalOffset(const DateTime& utc) const = 0;
};

// The wall clock of the game: UTC now, local now and the local zone. Game code asks it, never the
// system, so tests can put the date anywhere (the 07:00 reset, a year end, a week away).
class Clock {
public:
    static DateTime UtcNow();
    // The local now, of local kind.
    static DateTime Now();
    static TimeSpan LocalOffset(const DateTime& utc);
    // Both give the value of the other kind; a result beyond the calendar is clamped to its ends.
    // UtcToLocal reads any non-local value as UTC, LocalToUtc any non-UTC value as local.
    static DateTime UtcToLocal(const DateTime& utc);
    static DateTime LocalToUtc(const DateTime& local);

    // A null source means the system clock again.
    static void SetSource(std::shared_ptr<ClockSource> source);
    static void ResetSource();
};

// A clock for tests: it stands still until told to move, and its zone has one fixed offset (no summer time).
class FakeClock : public ClockSource {
public:
    explicit FakeClock(DateTime utcNow = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                       TimeSpan localOffset = TimeSpan::Zero());

    DateTime UtcNow() const override;
    TimeSpan LocalOffset(const DateTime& utc) const override;

    // A local-kind value is converted with this clock's offset; any other kind is taken as UTC.
    void SetUtcNow(const DateTime& now);
    // Sets the time so that the local now reads `local` (whatever its kind says).
    void SetLocalNow(const DateTime& local);
    void Advance(TimeSpan span);
    void SetLocalOffset(TimeSpan offset);

private:
    std::atomic<std::int64_t> utcTicks_;
    std::atomic<std::int64_t> offsetTicks_;
};

}  // namespace engine
