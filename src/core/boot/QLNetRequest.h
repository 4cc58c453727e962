#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

// The entry point of the game-server request queue.
class QLNetRequest {
public:
    enum class HttpMethod { GET = 0, POST = 1 };
    using Response = std::function<void(const std::string& resp)>;

    struct RequestData {
        std::string jsonData;
        std::string url;
        HttpMethod httpMethod = HttpMethod::POST;
        std::optional<std::map<std::string, std::string>> headers;
        Response callback;
    };

    // Queues a POST of jsonData to url; returns at once. The callback gets the reply text.
    static void Request(const std::string& url, const std::string& jsonData, Response callback,
                        std::optional<std::map<std::string, std::string>> headers = std::nullopt);
};
