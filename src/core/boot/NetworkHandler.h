#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/boot/QLNetRequest.h"
#include "platform/engine/Task.h"
#include "platform/net/HttpClient.h"

// The request queue: at most one request starts per frame, in order; the transfers then run side by
// side on the process's HTTP client, which is polled once per frame while any transfer runs.
class NetworkHandler {
public:
    static void Enqueue(QLNetRequest::RequestData data);
    static void RequestProcess(QLNetRequest::RequestData reqData);
    static void PostMethod(const std::string& url, const std::string& jsonData,
                           QLNetRequest::Response callback,
                           const std::optional<std::map<std::string, std::string>>& headers);
    static void GetMethod(const std::string& url, QLNetRequest::Response callback);

    // Starts one transfer on the client outside the queue; done runs on a later frame.
    static void StartTransfer(engine::net::HttpRequest request, engine::net::IHttpClient::Completion done);

    static std::deque<QLNetRequest::RequestData>& requestQueue();
    static bool isAliveWorker;

    static void ResetForTests();

private:
    static engine::Task<> SendQueueing();
    static engine::Task<> PollClient();
    static bool isPolling;
};
