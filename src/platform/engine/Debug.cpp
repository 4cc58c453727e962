/*
 * Sends log lines to one replaceable sink and keeps the latest ones in memory. Each logging call
 * goes through Write, which stores the formatted line and then calls the current sink with the raw
 * parts. The sink and the history have separate mutexes, and neither is held while the sink runs.
 * ScopedLogCapture swaps in a sink that records entries and puts the earlier one back when it
 * ends.
 */
#include "platform/engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
namespace {

std::string_view TypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
        case LogType::Assert:
            return "Assert";
    }
    return "Log";
}

// A component has no name of its own: its lines name its object.
const std::string& ContextName(const Object& context) {
    if (const auto* c = dynamic_cast<const Component*>(&context);
        c && c->Name().empty() && c->GetGameObject())
        return c->GetGameObject()->Name();
    return context.Name();
}

std::string Compose(LogType type, const std::string& message, const std::string* contextName) {
    std::string line = "[";
    line += TypeName(type);
    line += "] ";
    line += message;
    if (contextName != nullptr) line += " (context: " + *contextName + ")";
    return line;
}

void DefaultSink(LogType type, const std::string& message, const Object* context) {
    const std::string line = Debug::FormatLine(type, message, context) + "\n";
    // One call per line, so lines from different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::mutex g_sinkMutex;

// Shared so a line can be written outside the lock (a sink may log in turn) while the sink is replaced.
std::shared_ptr<const Debug::Sink>& SinkSlot() {
    // Created on first use, so the slot holds a callable sink from the start. Callers hold
    // g_sinkMutex while they use the returned reference.
    static std::shared_ptr<const Debug::Sink> sink = std::make_shared<const Debug::Sink>(DefaultSink);
    return sink;
}

std::mutex g_recentMutex;
std::deque<std::string> g_recent;
std::uint64_t g_lineCount = 0;

void Remember(LogType type, const std::string& message, const Object* context) {
    // Formatted before locking, so the mutex covers only the queue and the counter.
    std::string line = Debug::FormatLine(type, message, context);
    std::lock_guard lock(g_recentMutex);
    // Lines are added one at a time under the lock, so testing for equality is enough to hold the
    // size at RecentCapacity. The counter keeps rising after old lines are dropped.
    if (g_recent.size() == Debug::RecentCapacity) g_recent.pop_front();
    g_recent.push_back(std::move(line));
    ++g_lineCount;
}

void Write(LogType type, const std::string& message, const Object* context) {
    // Stored before the sink is called, so RecentLines has the line whatever the sink does with
    // it, including during a capture.
    Remember(type, message, context);
    std::shared_ptr<const Debug::Sink> sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = SinkSlot();
    }
    (*sink)(type, message, context);
}

}  // namespace

void Debug::Log(const std::string& message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(const std::string& message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(const std::string& message, const Object* context) {
    Write(LogType::Error, message, context);
}
void Debug::LogException(const std::exception& exception, const Object* context) {
    Write(LogType::Exception, exception.what(), context);
}

Debug::Sink Debug::SetSink(Sink sink) {
    // An empty sink selects the default, which is how ResetSink works and why Write can call the
    // sink without a check.
    auto replacement = std::make_shared<const Sink>(sink ? std::move(sink) : Sink(DefaultSink));
    std::lock_guard lock(g_sinkMutex);
    // Copied, not moved: the stored sink is const and another thread may be calling it at this
    // moment.
    Sink previous = *SinkSlot();
    SinkSlot() = std::move(replacement);
    return previous;
}

void Debug::ResetSink() {
    SetSink(nullptr);
}

std::string Debug::FormatLine(LogType type, const std::string& message, const Object* context) {
    return Compose(type, message, context != nullptr ? &ContextName(*context) : nullptr);
}

std::vector<std::string> Debug::RecentLines(std::size_t max) {
    std::lock_guard lock(g_recentMutex);
    const std::size_t n = std::min(max, g_recent.size());
    // Returns the newest lines, oldest of them first. Asking for more than are held gives what
    // there is.
    return {g_recent.end() - static_cast<std::ptrdiff_t>(n), g_recent.end()};
}

std::uint64_t Debug::LineCount() {
    std::lock_guard lock(g_recentMutex);
    return g_lineCount;
}

// Lines go to this capture instead of the earlier sink, not to both. Nested captures must end in
// reverse order, because each restores the sink it found.
ScopedLogCapture::ScopedLogCapture() {
    previous_ = Debug::SetSink([this](LogType type, const std::string& message, const Object* context) {
        std::lock_guard lock(mutex_);
        // The name is copied now, so Lines can print it later without reading the context object,
        // which may be gone by then; there the pointer is only compared with null.
        entries_.push_back(Entry{type, message, context ? ContextName(*context) : std::string(), context});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Debug::SetSink(std::move(previous_));
}

std::vector<ScopedLogCapture::Entry> ScopedLogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> ScopedLogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const Entry& e : entries_) {
        lines.push_back(Compose(e.type, e.message, e.context != nullptr ? &e.contextName : nullptr));
    }
    return lines;
}

bool ScopedLogCapture::Contains(LogType type, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // Matches the bare message, so a fragment containing the "[Error]" prefix or the context
        // suffix that Lines adds is not found through them.
        return e.type == type && e.message.find(fragment) != std::string::npos;
    });
}

std::size_t ScopedLogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; }));
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
