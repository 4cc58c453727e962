#pragma once
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestCertificate.h"

namespace testing_support {

// The loopback SMTP server of smtp_loopback.py in a child process, on a free port, with a certificate
// made for it. Stopped with the object.
class SmtpLoopback {
public:
    enum class Mode { Ok, RefuseLogin, RefuseStartTls, Silent };
    struct Login {
        std::string user, password, zipPassword;
    };

    SmtpLoopback(Mode mode, const std::filesystem::path& dir, const Login& login);
    ~SmtpLoopback();
    SmtpLoopback(const SmtpLoopback&) = delete;
    SmtpLoopback& operator=(const SmtpLoopback&) = delete;

    int Port() const { return port_; }
    const SelfSignedCertificate& Certificate() const { return certificate_; }
    // Every mail received so far, as the server read it back, oldest first.
    std::vector<nlohmann::json> Mails() const;

private:
    std::filesystem::path out_;
    SelfSignedCertificate certificate_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
