#include "platform/store/FileWriter.h"

#include <pthread.h>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/StaticState.h"

namespace engine::store {

struct WriteTicket::State {
    bool handedOver = false;
    bool done = false;
    std::optional<std::string> failure;
};

namespace {

using State = WriteTicket::State;

// How far the writer may fall behind before a frame's end waits for it: far more than a game frame
// asks for, so only a loop that saves without pause is held back, and memory stays bounded.
constexpr std::size_t MaxQueued = 64;

struct Request {
    std::string key;
    FileWriter::Prepare prepare;
    FileWriter::Report report;
    std::shared_ptr<State> ticket;
};

struct Job {
    FileWriter::Write write;
    FileWriter::Report report;
    std::shared_ptr<State> ticket;
};

struct Finished {
    FileWriter::Report report;
    std::optional<std::string> failure;
};

struct Writer {
    std::mutex mutex;
    std::condition_variable jobArrived;
    std::condition_variable jobFinished;
    std::vector<Request> requests;  // this frame's, in the order of their first request
    std::deque<Job> queue;
    std::optional<Job> current;  // the write running now
    std::vector<Finished> finished;
    std::thread* thread = nullptr;
    std::thread::id threadId;
    bool reporting = false;
};

void OnForkPrepare();
void OnForkParent();
void OnForkChild();

Writer& W() {
    // Never destroyed: the thread may still wait on it while the process exits.
    static Writer* writer = [] {
        auto* w = new Writer;
        ::pthread_atfork(OnForkPrepare, OnForkParent, OnForkChild);
        return w;
    }();
    return *writer;
}

void OnForkPrepare() {
    W().mutex.lock();
}

void OnForkParent() {
    W().mutex.unlock();
}

// The child has no writer thread: it starts its own on its next write, from the write that was running
// (the parent finishes its own copy; both put the same bytes in place).
void OnForkChild() {
    Writer& w = W();
    if (w.current) {
        w.queue.push_front(std::move(*w.current));
        w.current.reset();
    }
    w.thread = nullptr;  // the parent's thread; its handle is left behind
    w.threadId = {};
    // Waiters of the parent's other threads may still be counted in them.
    new (&w.jobArrived) std::condition_variable;
    new (&w.jobFinished) std::condition_variable;
    new (&w.mutex) std::mutex;
}

void Loop() {
    Writer& w = W();
    for (;;) {
        std::unique_lock lock(w.mutex);
        w.jobArrived.wait(lock, [&] { return !w.queue.empty(); });
        w.current = std::move(w.queue.front());
        w.queue.pop_front();
        FileWriter::Write write = w.current->write;
        lock.unlock();
        std::optional<std::string> failure;
        if (write) {
            try {
                failure = write();
            } catch (const std::exception& e) {
                failure = e.what();
            } catch (...) {
                failure = "unknown error";
            }
        }
        lock.lock();
        w.current->ticket->failure = failure;
        w.current->ticket->done = true;
        w.finished.push_back({std::move(w.current->report), std::move(failure)});
        w.current.reset();
        w.jobFinished.notify_all();
    }
}

// Prepares the frame's requests in their order and queues their writes.
void HandOver() {
    Writer& w = W();
    std::vector<Request> taken;
    {
        std::lock_guard lock(w.mutex);
        taken.swap(w.requests);
    }
    for (Request& request : taken) {
        FileWriter::Write write;
        try {
            write = request.prepare();
        } catch (const std::exception& e) {
            write = [failure = std::string(e.what())]() -> std::optional<std::string> { return failure; };
        }
        std::unique_lock lock(w.mutex);
        w.jobFinished.wait(lock, [&] { return w.queue.size() < MaxQueued; });
        if (!w.thread) {
            w.thread = new std::thread(Loop);
            w.threadId = w.thread->get_id();
        }
        request.ticket->handedOver = true;
        w.queue.push_back({std::move(write), std::move(request.report), std::move(request.ticket)});
        w.jobArrived.notify_one();
    }
}

void RunReports() {
    Writer& w = W();
    if (w.reporting) return;  // a report that waits for a write runs none inside itself
    w.reporting = true;
    for (;;) {
        std::vector<Finished> finished;
        {
            std::lock_guard lock(w.mutex);
            finished.swap(w.finished);
        }
        if (finished.empty()) break;
        for (Finished& f : finished) {
            if (!f.report) continue;
            try {
                f.report(f.failure);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
    }
    w.reporting = false;
}

bool OnWriterThread() {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    return w.thread && w.threadId == std::this_thread::get_id();
}

}  // namespace

WriteTicket WriteTicket::Refused(std::string reason) {
    auto state = std::make_shared<State>();
    state->handedOver = state->done = true;
    state->failure = std::move(reason);
    return WriteTicket(std::move(state));
}

bool WriteTicket::IsDone() const {
    if (!state_) return true;
    std::lock_guard lock(W().mutex);
    return state_->done;
}

bool WriteTicket::Written() const {
    if (!state_) return true;
    Writer& w = W();
    bool handedOver = false;
    {
        std::lock_guard lock(w.mutex);
        handedOver = state_->handedOver;
    }
    if (!handedOver) HandOver();
    {
        std::unique_lock lock(w.mutex);
        w.jobFinished.wait(lock, [&] { return state_->done; });
    }
    RunReports();
    std::lock_guard lock(w.mutex);
    return !state_->failure;
}

WriteTicket FileWriter::Request(const std::string& key, Prepare prepare, Report report) {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    for (auto& request : w.requests)
        if (request.key == key) {
            request.prepare = std::move(prepare);
            request.report = std::move(report);
            return WriteTicket(request.ticket);
        }
    auto ticket = std::make_shared<State>();
    w.requests.push_back({key, std::move(prepare), std::move(report), ticket});
    return WriteTicket(std::move(ticket));
}

void FileWriter::EndFrame() {
    HandOver();
    RunReports();
}

void FileWriter::Flush() {
    // A write that flushed would wait for itself.
    if (OnWriterThread()) return;
    HandOver();
    Writer& w = W();
    {
        std::unique_lock lock(w.mutex);
        w.jobFinished.wait(lock, [&] { return w.queue.empty() && !w.current; });
    }
    RunReports();
}

bool FileWriter::Busy() {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    return !w.requests.empty() || !w.queue.empty() || w.current || !w.finished.empty();
}

namespace {
// Nothing asked for by one test may land in the next one's files.
[[maybe_unused]] const bool kWriterReset =
    StaticState::Register("engine::store::FileWriter", [] { FileWriter::Flush(); });
}  // namespace

}  // namespace engine::store
