/*
 * Runs HTTP requests on one curl multi handle that moves on only inside Poll. Start builds a
 * Transfer around an easy handle, adds it to the multi handle and keeps it in active_; a request
 * that cannot be built goes to failed_ with its error ready. Poll lets curl work, turns ended
 * transfers into responses and only then calls the completions, those from failed_ included.
 * WaitForActivity can block between polls until a socket has news. Destroying the client drops
 * pending transfers without calling their completions.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/device/Settings.h"
#include "platform/engine/Engine.h"

namespace engine::net {

// What one transfer needs until it ends. curl holds raw pointers to body and errorBuffer, so a
// Transfer must keep its address; active_ holds it by unique_ptr for that reason.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLong = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Completion done;

    // The easy handle refers to the header list, so it is cleaned up before the list is freed.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// curl_global_init has to precede other curl use; call_once keeps it to one run however many
// clients are made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl calls this for each piece of the reply. Returning a number other than n makes the transfer
// fail with CURLE_WRITE_ERROR, which Poll reports as a reply that is too long. A body of exactly
// 8388608 bytes still fits, one byte more does not.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > CurlHttpClient::kMaxReplyBytes) return 0;  // ends the transfer
    body->append(data, n);
    return n;
}

// Header names compare without regard to case. The four-iterator std::equal also compares lengths,
// so "Accept" does not match "Accept-Encoding".
bool HasHeader(const HttpRequest& r, std::string_view name) {
    return std::any_of(r.headers.begin(), r.headers.end(), [&](const auto& h) {
        return std::equal(h.first.begin(), h.first.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
        });
    });
}

// curl takes a time-out of 0 as "not set", so a positive time must not round down to it: 0.0004 s
// becomes 1 ms, 1.5 s becomes 1500 ms. Zero or less does give 0.
long Millis(double seconds) {
    return seconds <= 0 ? 0 : std::max(1L, static_cast<long>(seconds * 1000.0));
}

HttpResponse Failed(std::string error) {
    HttpResponse r;
    r.result = HttpResult::ConnectionError;
    r.error = std::move(error);
    return r;
}

}  // namespace

CurlTimeouts CurlTimeouts::FromSettings() {
    CurlTimeouts t;
    t.connectSeconds = Settings::Get<double>("/net/connectTimeoutSeconds", 10);
    t.totalSeconds = Settings::Get<double>("/net/timeoutSeconds", 15);
    return t;
}

std::string CurlHttpClient::CaFileFromSettings() {
    return Settings::Get<std::string>("/net/caFile", "");
}

CurlHttpClient::CurlHttpClient(CurlTimeouts timeouts, std::string caFile)
    : timeouts_(timeouts), caFile_(std::move(caFile)) {
    GlobalInit();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi handle before active_.clear() cleans them up, and the multi handle
    // goes last.
    for (auto& [easy, t] : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    active_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Start(HttpRequest request, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
        // Queued rather than called, because a completion must not run inside Start.
        failed_.emplace_back(std::move(t->done), Failed("the HTTP client could not be set up"));
        return;
    }
    CURL* e = t->easy;
    bool ok = true;
    // One failed option is enough to clear ok, and later successes do not set it again.
    auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!caFile_.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str()));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1"));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(timeouts_.connectSeconds)));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(timeouts_.totalSeconds)));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body));
    // The size is set before COPYPOSTFIELDS, which copies that many bytes at once. The body may
    // therefore contain zero bytes, and request may go away when Start returns.
    if (request.method == HttpMethod::POST) {
        set(curl_easy_setopt(e, CURLOPT_POST, 1L));
        set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
        set(curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.data()));
    } else {
        set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    }
    // Only the asked-for headers: an empty value removes the one curl would add by itself.
    std::vector<std::string> lines;
    for (const auto& [name, value] : request.headers) lines.push_back(name + ": " + value);
    if (!HasHeader(request, "Accept")) lines.emplace_back("Accept:");
    if (!HasHeader(request, "Expect")) lines.emplace_back("Expect:");
    // For a POST, curl would otherwise declare the body as application/x-www-form-urlencoded.
    if (request.method == HttpMethod::POST && !HasHeader(request, "Content-Type"))
        lines.emplace_back("Content-Type:");
    for (const auto& line : lines) {
        // A failed append returns null and leaves the old list intact, so t->headers is replaced
        // only on success and stays freeable.
        curl_slist* next = curl_slist_append(t->headers, line.c_str());
        if (!next) {
            ok = false;
            break;
        }
        t->headers = next;
    }
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers));
    if (!ok || curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        std::string why = t->errorBuffer[0] ? t->errorBuffer : "the request could not be built";
        failed_.emplace_back(std::move(t->done), Failed(why));
        return;
    }
    // Keyed by the easy handle, which is what curl's messages carry back to Poll.
    active_.emplace(e, std::move(t));
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<Completion, HttpResponse>> ended;
    // Taking the whole list leaves failed_ empty, so a failure queued by a completion below waits
    // for the next Poll.
    ended.swap(failed_);
    if (!active_.empty()) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active_.find(msg->easy_handle);
            if (it == active_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            active_.erase(it);
            // The message is valid only until its handle is removed, so the result is read first.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
            HttpResponse r;
            if (code == CURLE_OK) {
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(t->body);
                // Redirects have been followed by now, so this is the final status. Anything below
                // 400 counts as success, an unfollowed 304 for example.
                if (r.status >= 400) {
                    r.result = HttpResult::ProtocolError;
                    r.error = "HTTP/1.1 " + std::to_string(r.status);
                } else {
                    r.result = HttpResult::Success;
                }
            } else {
                // The size limit comes first because curl's own text would speak only of a failed
                // write; then curl's detailed message, then its general one.
                r = Failed(code == CURLE_WRITE_ERROR ? "the reply is too long"
                           : t->errorBuffer[0]       ? std::string(t->errorBuffer)
                                                     : std::string(curl_easy_strerror(code)));
            }
            ended.emplace_back(std::move(t->done), std::move(r));
        }
    }
    // After the bookkeeping, so that a completion may start new transfers.
    for (auto& [done, response] : ended) {
        if (!done) continue;
        // An exception is reported here so that the remaining completions still run.
        try {
            done(std::move(response));
        } catch (const std::exception& e) {
            Engine::ReportException(e, nullptr);
        }
    }
}

void CurlHttpClient::WaitForActivity(double maxSeconds) {
    // Entries in failed_ can be delivered at once, so waiting would only delay them.
    if (active_.empty() || !failed_.empty()) return;
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(Millis(maxSeconds)), &ready);
}

bool CurlHttpClient::HasPending() const {
    return !active_.empty() || !failed_.empty();
}

}  // namespace engine::net
