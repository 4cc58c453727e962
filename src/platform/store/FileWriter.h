#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::store {

// The answer to one write request. Empty (default): there was nothing to write, which counts as written.
class WriteTicket {
public:
    WriteTicket() = default;
    // A write refused before it was asked for (nowhere to write): done, not written.
    static WriteTicket Refused(std::string reason);

    // Whether the write has run (or was dropped as failed).
    bool IsDone() const;
    // Waits for the write (handing over the frame's requests first when it is still one of them) and
    // tells whether it reached the disk. Its report has run by then. On the thread that asked.
    bool Written() const;
    explicit operator bool() const { return Written(); }

    struct State;  // the writer's own

private:
    friend class FileWriter;
    explicit WriteTicket(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Writes files on one background thread, so a save never holds up a frame with its encoding and disk
// syncs. Writes run one at a time in the order they were asked for: of two files asked for one after
// the other, the second is never on the disk before the first, even after a kill.
//
// A request names what it writes (a key: one file, one record). Requests of one key within a frame are
// merged into one write at the first request's place in the order: its content is prepared once, at the
// end of the frame, from the state of that moment. Requests, frame ends, flushes and reports belong to
// the frame loop's thread; only the writes themselves run on the writer.
class FileWriter {
public:
    // Runs on the writer: does the write and returns the reason when it failed.
    using Write = std::function<std::optional<std::string>()>;
    // Runs on the frame's thread when the request is handed over: takes what is to be written from the
    // live state. An empty Write means there is nothing to write.
    using Prepare = std::function<Write()>;
    // Runs on the frame's thread after the write, with the reason when it failed.
    using Report = std::function<void(const std::optional<std::string>& failure)>;

    // Asks for a write of key at the end of this frame. A key already asked for in this frame keeps its
    // place and its ticket; the newer prepare and report replace the older.
    static WriteTicket Request(const std::string& key, Prepare prepare, Report report = {});

    // The frame's end: hands this frame's requests to the writer in their order and runs the reports of
    // the writes finished since the last time. Waits only when the writer is far behind.
    static void EndFrame();
    // Hands over every request and waits until the writer has written them all; their reports have run
    // on return. Reading the files, quitting and tests call it.
    static void Flush();

    // Whether a request is waiting for the frame's end or a write for the writer.
    static bool Busy();
};

}  // namespace engine::store
