/*
 * Sends HTTP requests through two routines that are launched on demand. Enqueue adds to the queue
 * and wakes the sender, which takes one request per frame and makes it a GET or POST transfer.
 * StartTransfer gives the transfer to the client and wakes the poller, which runs until nothing is
 * pending. Each routine has a flag that tells whether it is running. Success and failure alike
 * reach a queued request's callback as one text.
 */
#include "core/boot/NetworkHandler.h"

#include "core/Logger.h"
#include "core/RoutineRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StaticState.h"

using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpResult;

namespace {

// A callback's fault ends that transfer only.
void Deliver(const QLNetRequest::Response& callback, const std::string& text) {
    // A request may come without a callback; its reply is then dropped.
    if (!callback) return;
    try {
        callback(text);
    } catch (const std::exception& e) {
        engine::Engine::ReportException(e, nullptr);
    }
}

}  // namespace

bool NetworkHandler::isAliveWorker = false;
bool NetworkHandler::isPolling = false;

namespace {
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("NetworkHandler", &NetworkHandler::ResetForTests);
}  // namespace

std::deque<QLNetRequest::RequestData>& NetworkHandler::requestQueue() {
    static std::deque<QLNetRequest::RequestData> queue;
    return queue;
}

void NetworkHandler::Enqueue(QLNetRequest::RequestData data) {
    // Queued before the launch, because the sender ends as soon as it finds the queue empty.
    requestQueue().push_back(std::move(data));
    if (!isAliveWorker) RoutineRunner::Launch([] { return SendQueueing(); });
}

engine::Task<> NetworkHandler::SendQueueing() {
    isAliveWorker = true;
    // The destructor lowers the flag even when the routine is destroyed at its wait, so the next
    // Enqueue can launch a new sender.
    struct Guard {
        ~Guard() { isAliveWorker = false; }
    } guard;
    while (!requestQueue().empty()) {
        co_await engine::NextFrame();
        // The queue can be emptied during the wait, for example by ResetForTests, and front() on
        // an empty deque is undefined.
        if (requestQueue().empty()) break;
        QLNetRequest::RequestData next = std::move(requestQueue().front());
        requestQueue().pop_front();
        RequestProcess(std::move(next));
    }
}

void NetworkHandler::RequestProcess(QLNetRequest::RequestData reqData) {
    switch (reqData.httpMethod) {
        case QLNetRequest::HttpMethod::GET:
            GetMethod(reqData.url, std::move(reqData.callback));
            break;
        case QLNetRequest::HttpMethod::POST:
            PostMethod(reqData.url, reqData.jsonData, std::move(reqData.callback), reqData.headers);
            break;
    }
}

void NetworkHandler::PostMethod(const std::string& url, const std::string& jsonData,
                                QLNetRequest::Response callback,
                                const std::optional<std::map<std::string, std::string>>& headers) {
    HttpRequest request;
    request.method = HttpMethod::POST;
    request.url = url;
    request.body = jsonData;
    // Given headers replace the default one: a caller that passes a map, even an empty one, must
    // put Content-Type in it if it is wanted.
    if (headers)
        for (const auto& [name, value] : *headers) request.headers.emplace_back(name, value);
    else
        request.headers.emplace_back("Content-Type", "application/json");
    // The address is captured by value, since the caller's string may be gone when the reply
    // arrives.
    StartTransfer(std::move(request), [url, callback = std::move(callback)](HttpResponse r) {
        if (r.result != HttpResult::Success) {
            CustomLogger::Logger::LogWarning(std::string("www.result is error : ") +
                                             engine::net::ToString(r.result));
            // A failed POST passes on the body as it came, possibly empty, while a failed GET
            // gives the address and the error text.
            Deliver(callback, r.body);
        } else if (r.body.empty()) {
            Deliver(callback, url + " : ResponseData Null Or Empty");
        } else {
            Deliver(callback, r.body);
        }
    });
}

void NetworkHandler::GetMethod(const std::string& url, QLNetRequest::Response callback) {
    HttpRequest request;
    request.method = HttpMethod::GET;
    request.url = url;
    StartTransfer(std::move(request), [url, callback = std::move(callback)](HttpResponse r) {
        if (r.result != HttpResult::Success)
            Deliver(callback, url + " : " + r.error);
        else
            Deliver(callback, r.body.empty() ? url + " : ResponseData Null Or Empty" : r.body);
    });
}

void NetworkHandler::StartTransfer(HttpRequest request, engine::net::IHttpClient::Completion done) {
    // Started before the poller is launched, because PollClient ends at once when the client has
    // nothing pending.
    engine::net::HttpClient::Current().Start(std::move(request), std::move(done));
    if (!isPolling) RoutineRunner::Launch([] { return PollClient(); });
}

engine::Task<> NetworkHandler::PollClient() {
    isPolling = true;
    // Also cleared when the routine is stopped with its runner.
    struct Guard {
        ~Guard() { isPolling = false; }
    } guard;
    // Asked again after each poll, so a transfer started by a completion keeps this same routine
    // going.
    while (engine::net::HttpClient::Current().HasPending()) {
        co_await engine::NextFrame();
        engine::net::HttpClient::Current().Poll();
    }
}

void NetworkHandler::ResetForTests() {
    requestQueue().clear();
    isAliveWorker = false;
    isPolling = false;
}
