/*
 * Checks the queue that moves file writes off the frame's thread. A request names a key and a
 * Prepare function that yields the actual Write; EndFrame hands the frame's requests to the
 * writer, and Flush or reading a ticket waits for them. Failures travel back as text in an
 * optional, where an empty one means written. The writer is shared by the whole process, so each
 * test ends with a flush.
 */
#include "platform/store/FileWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::store {
namespace {

// What the writer did, in order, as each write saw it.
struct WriteLog {
    // Guards writes and threads, which are filled on the writer's thread and read by the test.
    std::mutex mutex;
    std::vector<std::string> writes;
    // Not cleared by Taken, so it covers every write of a test.
    std::vector<std::thread::id> threads;

    // Builds both stages of a request: the outer function is the Prepare, the inner one the Write.
    // Both copy the content but hold a pointer to this log, which therefore has to outlive them.
    FileWriter::Prepare Writes(std::string content, std::optional<std::string> failure = std::nullopt) {
        return [this, content, failure]() -> FileWriter::Write {
            return [this, content, failure] {
                std::lock_guard lock(mutex);
                writes.push_back(content);
                threads.push_back(std::this_thread::get_id());
                return failure;
            };
        };
    }
    // Empties the list as it reads it, so each round sees only its own writes.
    std::vector<std::string> Taken() {
        std::lock_guard lock(mutex);
        return std::exchange(writes, {});
    }
};

class FileWriterTest : public ::testing::Test {
protected:
    // Waits while log still exists, since a write left in the queue would use it after its
    // destruction.
    void TearDown() override { FileWriter::Flush(); }
    WriteLog log;
};

TEST_F(FileWriterTest, WritesRunInTheOrderAskedEachKeyOnceAFrameAtItsFirstPlace) {
    struct Request {
        const char* key;
        const char* content;
    };
    struct Case {
        const char* name;
        std::vector<Request> frame;
        std::vector<std::string> written;
    };
    // In the second case a is asked for three times around b: it keeps its place before b but
    // writes a3, and a1 and a2 never reach the log.
    const Case cases[] = {
        {"one of each", {{"b", "b1"}, {"a", "a1"}, {"c", "c1"}}, {"b1", "a1", "c1"}},
        // The merged write keeps the first request's place and writes what the last one asked for.
        {"a key again", {{"a", "a1"}, {"b", "b1"}, {"a", "a2"}, {"a", "a3"}}, {"a3", "b1"}},
        {"next frame", {{"c", "c2"}, {"a", "a4"}}, {"c2", "a4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WriteTicket> tickets;
        for (const Request& r : c.frame) tickets.push_back(FileWriter::Request(r.key, log.Writes(r.content)));
        FileWriter::EndFrame();
        FileWriter::Flush();
        EXPECT_EQ(log.Taken(), c.written);
        // Tickets of merged requests are included: the one for a1 also reads as written once a3
        // is.
        for (const auto& ticket : tickets) EXPECT_TRUE(ticket.IsDone() && ticket.Written());
        EXPECT_FALSE(FileWriter::Busy());
    }
    // None of it ran on the frame's thread.
    for (const auto& id : log.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(FileWriterTest, AFailedWriteReadsFalseAndIsReportedOnTheAskingThreadInOrder) {
    std::vector<std::string> reports;
    std::vector<std::thread::id> reportThreads;
    // The name is captured by value because it is a parameter of this lambda, gone by the time the
    // report runs.
    auto report = [&](const char* what) {
        return [&, what](const std::optional<std::string>& failure) {
            reports.push_back(std::string(what) + ": " + failure.value_or("written"));
            reportThreads.push_back(std::this_thread::get_id());
        };
    };
    auto full = FileWriter::Request("full", log.Writes("full", "disk full"), report("full"));
    // Here the Write itself throws; the exception's text becomes the failure.
    auto throwing = FileWriter::Request(
        "throwing",
        [] {
            return FileWriter::Write(
                []() -> std::optional<std::string> { throw std::runtime_error("gone"); });
        },
        report("throwing"));
    // Here the Prepare throws, so no Write ever exists, and it is still reported like a failed
    // one.
    auto unprepared = FileWriter::Request(
        "unprepared", []() -> FileWriter::Write { throw std::runtime_error("no record"); },
        report("unprepared"));
    // An empty Write means there is nothing to do, which counts as success.
    auto nothing = FileWriter::Request(
        "nothing", [] { return FileWriter::Write(); }, report("nothing"));
    auto fine = FileWriter::Request("fine", log.Writes("fine"), report("fine"));

    // Reading a ticket hands the frame's requests over and waits; the failures do not stop the later write.
    EXPECT_TRUE(fine.Written());
    EXPECT_FALSE(full.Written());
    EXPECT_FALSE(throwing.Written());
    EXPECT_FALSE(unprepared.Written());
    EXPECT_TRUE(nothing.Written());
    // Only these two requests reach the log; the log entry for "full" shows that its Write ran
    // before returning its failure.
    EXPECT_EQ(log.Taken(), (std::vector<std::string>{"full", "fine"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"full: disk full", "throwing: gone", "unprepared: no record",
                                                 "nothing: written", "fine: written"}));
    for (const auto& id : reportThreads) EXPECT_EQ(id, std::this_thread::get_id());

    // A default ticket stands for no pending write and reads as written, while a refused one reads
    // as failed without any request.
    EXPECT_TRUE(WriteTicket().Written());
    EXPECT_FALSE(WriteTicket::Refused("no file").Written());
}

// The frame's end hands the write over and goes on; the write's ticket waits for it.
TEST_F(FileWriterTest, TheFrameGoesOnWhileTheWriterWrites) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false, released = false;
    // The write captures the locals by reference, so the test must not end before the ticket has
    // been waited for.
    auto ticket = FileWriter::Request("slow", [&] {
        return FileWriter::Write([&]() -> std::optional<std::string> {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            return std::nullopt;
        });
    });
    FileWriter::EndFrame();
    {
        // Waits until the write has really begun; otherwise the checks below could pass just
        // because the writer had not started.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    // The write is held on the writer, and the frame's thread is here.
    EXPECT_FALSE(ticket.IsDone());
    EXPECT_TRUE(FileWriter::Busy());
    // Ending another frame while the writer is held must return too. If it waited, released would
    // never be set and the test would hang.
    FileWriter::EndFrame();
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    // Waits for the write that has just been let go, and only then reads its outcome.
    EXPECT_TRUE(ticket.Written());
}

}  // namespace
}  // namespace engine::store
