/*
 * Packs the URL, JSON body, optional headers and callback into one RequestData marked POST, then
 * moves it into NetworkHandler's queue without waiting for a reply.
 */
#include "core/boot/QLNetRequest.h"

#include "core/boot/NetworkHandler.h"

void QLNetRequest::Request(const std::string& url, const std::string& jsonData, Response callback,
                           std::optional<std::map<std::string, std::string>> headers) {
    RequestData data;
    data.jsonData = jsonData;
    data.url = url;
    data.httpMethod = HttpMethod::POST;
    data.headers = std::move(headers);
    data.callback = std::move(callback);
    NetworkHandler::Enqueue(std::move(data));
}
