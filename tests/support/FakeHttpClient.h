/*
 * Stands in for the network by answering requests from a script, timed by the engine's frame
 * count. Start records the request, asks the script and queues the reply with its due frame; Poll
 * later hands over the replies that are due. Requests without a reply are held apart and their
 * completions are never called.
 */
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/net/HttpClient.h"

namespace testing_support {

// An in-process HTTP client: the script picks, per request, the reply and the number of frames after
// the start at which it arrives, or no reply at all (a silent server).
class FakeHttpClient : public engine::net::IHttpClient {
public:
    struct Reply {
        engine::net::HttpResponse response;
        int afterFrames = 1;
    };
    using Script = std::function<std::optional<Reply>(const engine::net::HttpRequest&)>;
    struct Started {
        engine::net::HttpRequest request;
        int frame;
    };

    Script script;
    std::vector<Started> started;

    static Reply Ok(std::string body, int afterFrames = 1) {
        Reply r;
        r.response.result = engine::net::HttpResult::Success;
        r.response.status = 200;
        r.response.body = std::move(body);
        r.afterFrames = afterFrames;
        return r;
    }
    // From 400 up the reply is a protocol error with an error text, so 404 gives "HTTP/1.1 404"; a
    // lower status such as 304 counts as success.
    static Reply Status(long status, std::string body = "") {
        Reply r;
        r.response.result =
            status >= 400 ? engine::net::HttpResult::ProtocolError : engine::net::HttpResult::Success;
        r.response.status = status;
        r.response.body = std::move(body);
        if (status >= 400) r.response.error = "HTTP/1.1 " + std::to_string(status);
        return r;
    }
    static Reply Refused() {
        Reply r;
        r.response.result = engine::net::HttpResult::ConnectionError;
        r.response.error = "Couldn't connect to server";
        return r;
    }

    void Start(engine::net::HttpRequest request, Completion done) override {
        const int frame = static_cast<int>(engine::Time::frameCount());
        // Recorded before the script runs, so a script that looks at started already finds the
        // current request there.
        started.push_back({request, frame});
        std::optional<Reply> reply = script ? script(request) : std::nullopt;
        // A reply takes at least one frame: started at frame 100 with afterFrames 0, it is due at
        // 101. Without a script the request stays silent.
        if (reply)
            pending_.push_back(
                {frame + std::max(1, reply->afterFrames), std::move(reply->response), std::move(done)});
        else
            silent_.push_back(std::move(done));
    }
    void Poll() override {
        const int frame = static_cast<int>(engine::Time::frameCount());
        // Due replies leave pending_ before any completion runs, because a completion may call
        // Start and grow pending_, which would invalidate the iterator. They are delivered in the
        // order they were started.
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->dueFrame <= frame) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& p : due) p.done(std::move(p.response));
    }
    // One silent request keeps this true for the rest of the client's life, since silent_ is never
    // emptied.
    bool HasPending() const override { return !pending_.empty() || !silent_.empty(); }

    // Compares the end of the whole URL, so a query string after the path prevents a match.
    int CountPath(const std::string& suffix) const {
        int n = 0;
        for (const auto& s : started)
            if (s.request.url.size() >= suffix.size() &&
                s.request.url.compare(s.request.url.size() - suffix.size(), suffix.size(), suffix) == 0)
                ++n;
        return n;
    }

private:
    struct Pending {
        int dueFrame;
        engine::net::HttpResponse response;
        Completion done;
    };
    std::vector<Pending> pending_;
    std::vector<Completion> silent_;
};

}  // namespace testing_support
