#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Log, Warning, Error, Exception, Assert };

// The engine's log. Every line goes to one sink; the default writes it to stderr as
// "[Warning] text (context: ObjectName)". Safe to call from any thread.
class Debug {
public:
    using Sink = std::function<void(LogType type, const std::string& message, const Object* context)>;

    static void Log(const std::string& message, const Object* context = nullptr);
    static void LogWarning(const std::string& message, const Object* context = nullptr);
    static void LogError(const std::string& message, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);

    // Returns the sink that was in place. An empty sink puts the default one back.
    static Sink SetSink(Sink sink);
    static void ResetSink();

    // The text the default sink writes, without the line end.
    static std::string FormatLine(LogType type, const std::string& message, const Object* context);

    // The last lines logged (at most RecentCapacity, oldest first), whatever the sink: what an
    // in-game console shows. LineCount grows by one per line, so a reader can tell when to refresh.
    static constexpr std::size_t RecentCapacity = 200;
    static std::vector<std::string> RecentLines(std::size_t max = RecentCapacity);
    static std::uint64_t LineCount();
};

// Records every log line while it lives (for tests), then puts the previous sink back.
// Captures nest; they must end in the reverse order of their start.
class ScopedLogCapture {
public:
    struct Entry {
        LogType type;
        std::string message;
        std::string contextName;  // empty without a context
        const Object* context;    // for identity only; it may be gone by now
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // The lines as the default sink would have written them.
    std::vector<std::string> Lines() const;
    // True when a line of this type contains the fragment.
    bool Contains(LogType type, std::string_view fragment) const;
    std::size_t Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Debug::Sink previous_;
};

}  // namespace engine
