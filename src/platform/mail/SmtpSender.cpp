/*
 * Sends a finished MIME text to an SMTP server with libcurl on a detached thread. Start checks
 * host, mailbox and port, copies the settings into a State shared by worker and handle, and
 * launches the worker. Perform runs the transfer, during which libcurl pulls the text through
 * ReadMime, and the outcome is stored in the State. IsDone, Error and Wait read it under the same
 * mutex; an empty Error means success only once IsDone is true.
 */
#include "platform/mail/SmtpSender.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <thread>

#include "platform/mail/MailMessage.h"
#include "platform/store/Base64.h"

namespace engine::mail {

// Once the thread runs, settings, mime and sent are used by the worker alone and need no lock. The
// mutex guards done and error, and finished announces done.
struct SmtpSend::State {
    SmtpSettings settings;
    std::string mime;
    std::size_t sent = 0;
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    bool done = false;
    std::optional<std::string> error;
};

namespace {

// libcurl wants its global set-up done before other use, so Start calls this ahead of the worker;
// call_once also makes concurrent Starts wait for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// sent carries the position from one call to the next, and returning 0 tells libcurl that the text
// has ended. With 100 bytes left and room for 64, successive calls give 64, 36 and 0.
std::size_t ReadMime(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<SmtpSend::State*>(user);
    const std::size_t n = std::min(size * count, state->mime.size() - state->sent);
    std::memcpy(buffer, state->mime.data() + state->sent, n);
    state->sent += n;
    return n;
}

std::string Base64Of(const std::string& text) {
    return store::Base64::Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A server may echo what it was sent; whatever the reason's source, no form of the password survives.
std::string Scrub(std::string text, const SmtpSettings& s) {
    // An empty search text matches everywhere, so the replacing loop would never end.
    if (s.password.empty()) return text;
    // The last form is what a PLAIN login sends: base64 of a zero byte, the login name, another
    // zero byte and the password.
    for (const std::string& secret :
         {s.password, Base64Of(s.password),
          Base64Of(std::string(1, '\0') + s.mailbox + std::string(1, '\0') + s.password)}) {
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

std::optional<std::string> Perform(SmtpSend::State& state) {
    const SmtpSettings& s = state.settings;
    CURL* e = curl_easy_init();
    if (!e) return std::string("the mail client could not be set up");
    // libcurl writes here during the transfer, so the buffer must outlive it. It starts zeroed, so
    // a first byte of 0 means there is no detail to add.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + s.mailbox + ">").c_str());
    // The host enters the URL unescaped, which is why Start accepts plain host names only.
    const std::string url = "smtp://" + s.host + ":" + std::to_string(s.port);
    const std::string from = "<" + s.mailbox + ">";
    bool ok = recipients != nullptr;
    // One refused option keeps ok false for good, and the transfer is then not attempted, so a
    // mail never goes out with a setting missing.
    auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp"));
    // STARTTLS before anything else, or no mail at all.
    set(curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    if (!s.caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, s.caFile.c_str()));
    set(curl_easy_setopt(e, CURLOPT_USERNAME, s.mailbox.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PASSWORD, s.password.c_str()));
    set(curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.c_str()));
    set(curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients));
    set(curl_easy_setopt(e, CURLOPT_UPLOAD, 1L));
    set(curl_easy_setopt(e, CURLOPT_READFUNCTION, &ReadMime));
    set(curl_easy_setopt(e, CURLOPT_READDATA, &state));
    set(curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(state.mime.size())));
    // Straight to the server: no proxy from the environment.
    set(curl_easy_setopt(e, CURLOPT_PROXY, ""));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_VERBOSE, 0L));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.timeLimitMs));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.timeLimitMs));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer));
    std::optional<std::string> error;
    if (!ok) {
        error = "the mail client could not be set up";
    } else if (const CURLcode code = curl_easy_perform(e); code != CURLE_OK) {
        std::string reason = curl_easy_strerror(code);
        if (errorBuffer[0]) reason += std::string(": ") + errorBuffer;
        error = reason;
    }
    // libcurl does not copy the recipient list, so it may be freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(e);
    if (error) error = Scrub(*error, s);
    return error;
}

}  // namespace

bool SmtpSend::IsPlainHost(const std::string& text) {
    if (text.empty() || text.size() > 253) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-';
    });
}

std::shared_ptr<SmtpSend> SmtpSend::Start(const SmtpSettings& settings, std::string mime) {
    if (!IsPlainHost(settings.host)) throw std::invalid_argument("the SMTP host is not a plain host name");
    if (!IsPlainMailbox(settings.mailbox)) throw std::invalid_argument("the mailbox is not a plain address");
    if (settings.port <= 0 || settings.port > 65535)
        throw std::invalid_argument("the SMTP port is out of range");
    GlobalInit();
    auto state = std::make_shared<State>();
    state->settings = settings;
    state->mime = std::move(mime);
    // The worker keeps its state alive; the caller may drop the handle at any time.
    std::thread([state] {
        std::optional<std::string> error;
        // An exception leaving the thread function would end the process, so it becomes the error
        // text instead.
        try {
            error = Perform(*state);
        } catch (const std::exception& ex) {
            error = Scrub(ex.what(), state->settings);
        }
        // error and done change under one lock, so whoever sees done also sees the final error.
        std::lock_guard lock(state->mutex);
        state->error = std::move(error);
        state->done = true;
        state->finished.notify_all();
    }).detach();
    // The thread holds its own copy of the state pointer, so this one can be moved. make_shared
    // could not reach the private constructor.
    return std::shared_ptr<SmtpSend>(new SmtpSend(std::move(state)));
}

bool SmtpSend::IsDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

std::optional<std::string> SmtpSend::Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

void SmtpSend::Wait() const {
    std::unique_lock lock(state_->mutex);
    // The predicate covers a worker that finished before this call as well as spurious wake-ups.
    state_->finished.wait(lock, [this] { return state_->done; });
}

}  // namespace engine::mail
