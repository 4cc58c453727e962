/*
 * Runs a Python SMTP server as a child process and reads back the mails it has stored. The
 * constructor makes the mail folder and certificate, spawns the script with its stdout on a pipe,
 * and waits there for the port. Mails then parses the JSON files found in the folder, so the
 * folder is the channel for results. The destructor stops the child and reaps it.
 */
#include "services/mail/SmtpLoopback.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

namespace {
// Debian's interpreter, which has Debian's python3-aiosmtpd, whatever else the PATH offers.
constexpr const char* kPython = "/usr/bin/python3";

const char* ModeName(SmtpLoopback::Mode mode) {
    switch (mode) {
        case SmtpLoopback::Mode::Ok:
            return "ok";
        case SmtpLoopback::Mode::RefuseLogin:
            return "refuse-login";
        case SmtpLoopback::Mode::RefuseStartTls:
            return "refuse-starttls";
        case SmtpLoopback::Mode::Silent:
            return "silent";
    }
    return "ok";
}
}  // namespace

// The initialisers depend on the header's member order: out_ exists before certificate_, and the
// comma expression creates out_, and with it dir, before the certificate files are written into
// dir.
SmtpLoopback::SmtpLoopback(Mode mode, const fs::path& dir, const Login& login)
    : out_(dir / "smtp-mails"),
      certificate_((fs::create_directories(out_), SelfSignedCertificate::WriteInto(dir, "127.0.0.1"))) {
    const fs::path script = fs::path(TIBBELOT_DEFAULT_ASSETS_DIR).parent_path() / "tests" / "services" /
                            "mail" / "smtp_loopback.py";
    std::vector<std::string> args = {
        kPython,          script.string(),      "--mode", ModeName(mode), "--cert",     certificate_.certFile,
        "--key",          certificate_.keyFile, "--user", login.user,     "--password", login.password,
        "--zip-password", login.zipPassword,    "--out",  out_.string()};
    // These pointers refer to the strings in args, so args must stay unchanged until posix_spawn
    // has returned. The list ends with the null that exec-style calls require.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe for the SMTP server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int spawned = posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or a child that dies early would never show
    // up as end of file in the read below.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start python3 for the SMTP server");
    }
    // Its first line names the port once it listens.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The line may come in pieces, so reads are appended until a newline, end of file or the
    // deadline. Each poll waits 200 ms at most, which keeps the deadline checked while the child
    // is quiet.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("the SMTP server did not start: " + line);
    // "PORT 45123" loses its first five characters and gives 45123; stoi stops at the newline.
    port_ = std::stoi(line.substr(5));
}

SmtpLoopback::~SmtpLoopback() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The child gets five seconds to end after SIGTERM, checked about every 20 ms. After that
        // SIGKILL ends it, and the blocking waitpid collects it so that no zombie remains.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            usleep(20000);
        }
    }
}

std::vector<nlohmann::json> SmtpLoopback::Mails() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(out_))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Orders by the number after the first five characters of the stem: 2 comes before 10, which
    // plain text order would reverse.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.stem().string().substr(5)) < std::stoi(b.stem().string().substr(5));
    });
    std::vector<nlohmann::json> mails;
    for (const auto& f : files) {
        std::ifstream in(f);
        mails.push_back(nlohmann::json::parse(in));
    }
    return mails;
}

}  // namespace testing_support
