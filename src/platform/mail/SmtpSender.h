#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine::mail {

struct SmtpSettings {
    std::string host;  // a plain host name or address
    int port = 587;
    std::string mailbox;   // sender, recipient and login name
    std::string password;  // never logged, never in a URL
    std::string caFile;    // PEM certificates to verify the server against; empty: the system's store
    long timeLimitMs = 10000;
};

// One mail on its way: the SMTP exchange runs on a worker thread of its own (the connection is upgraded
// with STARTTLS before the login, or the send fails; the certificate and host name are verified; the
// whole exchange has the time limit). The main thread asks IsDone each frame; nothing is posted back.
class SmtpSend {
public:
    // Throws std::invalid_argument for a host or mailbox that cannot stand in the envelope (the text
    // is not named), std::runtime_error when the worker cannot start.
    static std::shared_ptr<SmtpSend> Start(const SmtpSettings& settings, std::string mime);

    bool IsDone() const;
    // None when the server took the mail; else why not, without any secret.
    std::optional<std::string> Error() const;
    // Blocks until the worker has finished (shut-down and tests).
    void Wait() const;

    // Whether text can be the host of an SMTP address: letters, digits, '.', '-' and a bracketed or plain
    // IP address, nothing that would change the address.
    static bool IsPlainHost(const std::string& text);

    struct State;

private:
    explicit SmtpSend(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine::mail
