/*
 * Sends bug reports through ReportBug to a loopback SMTP server and checks what arrives, what
 * stays on disk, what is logged and whether saving is blocked. The fixture points process-wide
 * settings, the data path and the password variables at test values. A test that sends creates the
 * server first, since Configure needs its port and certificate, then prepares the data folder,
 * starts a report and runs engine frames until ReportBug no longer waits. The result is then read
 * from the callback, from the mails the server recorded and from the data folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/data/SaveNLoadManager.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/store/Base64.h"
#include "services/bugreport/ReportBug.h"
#include "services/mail/SmtpLoopback.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/ZipEntries.h"

using testing_support::EntryBytes;
using testing_support::FilesIn;
using testing_support::ScopedEnv;
using testing_support::SmtpLoopback;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

namespace fs = std::filesystem;

// One address serves as login name, envelope sender and recipient, so From, To and both envelope
// fields are compared with it.
constexpr const char* kMailbox = "bugs@tibbelot.test";
constexpr const char* kSmtpPassword = "qwertzuiopasdfgh";
constexpr const char* kZipPassword = "Z1e2v1p5s2t7i5b5z7T9";

std::string Base64(const std::string& s) {
    return engine::store::Base64::Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// An absent result from Decode becomes an empty string, so callers get a string either way.
std::string Decode64(const std::string& s) {
    auto bytes = engine::store::Base64::Decode(s);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Every form in which a secret could leak into a log line or the mail's readable text.
std::vector<std::string> SecretForms() {
    std::vector<std::string> forms;
    // Each password is listed plain and in Base64, because SMTP logins and mail bodies carry text
    // in that encoding.
    for (const std::string secret : {kSmtpPassword, kZipPassword}) {
        forms.push_back(secret);
        forms.push_back(Base64(secret));
    }
    // The login block of SMTP's AUTH PLAIN: NUL, user, NUL, password, encoded as one. It needs its
    // own entry: 1 + 18 + 1 = 20 bytes precede the password, which therefore starts inside a
    // 3-byte Base64 group and comes out different from its encoding alone. The NULs are built with
    // std::string(1, '\0') because a "\0" literal would convert to an empty string.
    forms.push_back(Base64(std::string(1, '\0') + kMailbox + std::string(1, '\0') + kSmtpPassword));
    return forms;
}

// The standard fixes the output of mt19937 for a given seed, so the same seed yields the same
// bytes on every run and a failed comparison can be repeated. The values cover the full byte
// range, so NULs and line ends can occur, which text-mode handling would damage.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// What the process writes to its standard error while the object lives (a library's own trace goes
// there, past the game's log).
class StderrCapture {
public:
    explicit StderrCapture(const fs::path& file) : file_(file) {
        // Text buffered before the switch belongs to the old target, so it is flushed before
        // descriptor 2 changes.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Redirecting the descriptor itself, not just the C stream, also catches code that writes
        // to descriptor 2 directly.
        dup2(fd, STDERR_FILENO);
        // Descriptor 2 keeps the file open from here on, so the extra one can go.
        close(fd);
    }
    ~StderrCapture() { Stop(); }
    // Puts the original standard error back, then reads the file. A second call, such as the
    // destructor's after an explicit Stop, finds saved_ at -1, skips the restore and just reads
    // the file again.
    std::string Stop() {
        if (saved_ >= 0) {
            // Has to come before dup2, or buffered text would go to the restored stream and be
            // missing from the file.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        std::ifstream in(file_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    fs::path file_;
    // Duplicate of the original standard error; -1 means there is nothing to restore.
    int saved_ = -1;
};

// Gives each test its own data folder and puts the previous settings and data path back
// afterwards, since both are shared by the whole process.
class ReportBugTest : public ::testing::Test {
protected:
    ReportBugTest()
        : savedSettings_(engine::Settings::All()), savedDataPath_(engine::Application::PersistentDataPath()) {
        // A subfolder, because the server is given dir_ itself and the stderr capture writes
        // there; neither may mix with the files that a report packs.
        data_ = dir_.Path() / "data";
        fs::create_directories(data_);
        engine::Application::SetPersistentDataPath(data_.string());
        // The passwords in the settings are wrong: the environment overrides them.
        env_.Set(ReportBug::PasswordVariable, kSmtpPassword);
        env_.Set(ReportBug::ZipPasswordVariable, kZipPassword);
    }
    // Runs before any member is destroyed, so the saved values and the engine still exist while
    // the old state is put back.
    ~ReportBugTest() override {
        engine::Settings::SetForTests(savedSettings_);
        engine::Application::SetPersistentDataPath(savedDataPath_);
    }

    // The server must exist already: its port goes into the mail settings, and its certificate
    // becomes the CA file for the TLS connection.
    void Configure(const SmtpLoopback& server, nlohmann::json overrides = nlohmann::json::object()) {
        nlohmann::json mail = {{"smtpHost", "127.0.0.1"},
                               {"smtpPort", server.Port()},
                               {"mailbox", kMailbox},
                               {"smtpPassword", "not-the-password"},
                               {"zipPassword", "not-the-zip-password"}};
        // Replaces or adds keys in the mail section only; the default empty object leaves the
        // section as built.
        mail.update(overrides);
        engine::Settings::SetForTests({{"mail", mail}, {"net", {{"caFile", server.Certificate().certFile}}}});
    }

    // Three save files, a leftover copy folder and ZIP of a report cut short, and a file in a subfolder.
    void FillDataFolder() {
        // Only these three go into files_, the list the ZIP is compared with. The stale copy, the
        // old ZIP and the screenshot created below are left out, so packing one of them makes the
        // comparison fail. Different seeds keep the two binary files distinct.
        files_ = {{"PlayerSaveData.sav", RandomBytes(4000, 1)},
                  {"OptionSaveData.sav", RandomBytes(300, 2)},
                  {"prefs.json", "{\"prefs\":{\"BugReportEmail\":{\"string\":\"a@b.co\"}}}"}};
        // Each temporary stream closes at the end of its statement, so the bytes are written out
        // before a report reads the folder.
        for (const auto& [name, bytes] : files_) std::ofstream(data_ / name, std::ios::binary) << bytes;
        fs::create_directories(data_ / "temp");
        std::ofstream(data_ / "temp" / "stale.sav") << "left from a report cut short";
        std::ofstream(data_ / "SaveData.zip") << "not a zip";
        fs::create_directories(data_ / "screenshots");
        std::ofstream(data_ / "screenshots" / "island.png") << "png";
    }

    // What a report did: started is Report's return value, calls counts the callbacks so that a
    // repeated one shows, and error is the last callback's argument. An empty error means success
    // only together with calls == 1, as it is also empty when no callback came.
    struct Outcome {
        bool started = false;
        int calls = 0;
        std::optional<std::string> error;
    };
    // Starts a report and runs frames until its completion (or 20 s of real time).
    Outcome ReportAndWait(const std::string& message) {
        Outcome out;
        // The callback writes to the local out by reference, so it has to run while the loop below
        // is still waiting.
        out.started = ReportBug::Report(message, [&out](const std::optional<std::string>& error) {
            ++out.calls;
            out.error = error;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // A refused report skips the loop. The 20 s limit lies above the 15 s that the refusal
        // test allows, so a report that takes too long fails a check there and does not hang the
        // run.
        while (out.started && ReportBug::IsWaitingSent() && std::chrono::steady_clock::now() < deadline) {
            engine_.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return out;
    }

    // Fits tests that began with saving free, since it expects the block to be off and not merely
    // restored.
    void ExpectNothingLeft() {
        EXPECT_FALSE(fs::exists(data_ / "temp")) << "the copy folder is left";
        EXPECT_FALSE(fs::exists(data_ / "SaveData.zip")) << "the ZIP is left";
        EXPECT_FALSE(ReportBug::IsWaitingSent());
        EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    }

    // Judges only the lines that logs holds, so the capture must be in place before the report
    // starts.
    void ExpectNoSecretIn(const engine::ScopedLogCapture& logs) {
        for (const std::string& line : logs.Lines())
            for (const std::string& secret : SecretForms())
                EXPECT_EQ(line.find(secret), std::string::npos) << "a secret in the log: " << line;
    }

    // Members are built in this order and destroyed in reverse, so the temporary folder outlives
    // the engine. The saved values are read once the engine exists, but before the constructor's
    // body changes anything.
    TempDir dir_;
    TestEngine engine_;
    fs::path data_;
    ScopedEnv env_;
    std::map<std::string, std::string> files_;
    nlohmann::json savedSettings_;
    std::string savedDataPath_;
};

// The whole report through a real SMTP server on loopback: one mail with the fixed envelope and
// headers, the typed text only in the body and intact, the data folder's own files in an encrypted
// ZIP that reads back byte for byte, and no secret in the log or in the mail's readable text.
TEST_F(ReportBugTest, AWholeReportArrivesThroughTheLoopbackServer) {
    SmtpLoopback server(SmtpLoopback::Mode::Ok, dir_.Path(), {kMailbox, kSmtpPassword, kZipPassword});
    Configure(server);
    FillDataFolder();
    const std::string typedEmail = "player@example.org";
    const std::string longLine(5000, 'x');
    // Each piece is a way for a mail to break: a lone dot ends the message in SMTP, 5000
    // characters exceed its limit of 1000 per line, two lines look like headers, and the last
    // character takes several bytes in UTF-8.
    const std::string description =
        "It froze.\n.\n" + longLine + "\nBcc: evil@example.org\nReply-To: evil@example.org\n끝";
    // The explicit length 5 keeps the NUL, at which a string built from the bare literal would
    // stop. The bytes 1 and 0 and the carriage return are to vanish, so the body should read "bad"
    // directly followed by the description, whose line feeds stay.
    const std::string message = "유저 이메일 : " + typedEmail + "\n쿠엘미 플레이어 ID : 42\n\n________\n\n" +
                                std::string("bad\x01\x00", 5) + "\r" + description;
    engine::ScopedLogCapture logs;
    StderrCapture stderrText(dir_.Path() / "stderr.txt");
    const Outcome out = ReportAndWait(message);
    // Ending the capture here limits the file to what was written while the report ran.
    const std::string written = stderrText.Stop();
    for (const std::string& secret : SecretForms())
        EXPECT_EQ(written.find(secret), std::string::npos) << "a secret on stderr (a protocol trace?)";
    ASSERT_TRUE(out.started);
    EXPECT_EQ(out.calls, 1);
    // The streamed text is evaluated only if the check fails, so the optional is dereferenced only
    // when it has a value.
    EXPECT_FALSE(out.error.has_value()) << *out.error;
    ExpectNothingLeft();

    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail.at("mail_from"), kMailbox);
    EXPECT_EQ(mail.at("rcpt_tos"), nlohmann::json::array({kMailbox}));
    EXPECT_EQ(mail.at("subject"), "Bug Report");
    // The map keeps just the last value of a repeated header, so the search for typed text runs
    // inside the loop, over each header received.
    std::map<std::string, std::string> headers;
    for (const auto& h : mail.at("headers")) {
        const std::string name = h[0], value = h[1];
        headers[name] = value;
        for (const std::string& typed :
             {typedEmail, std::string("evil@example.org"), std::string("It froze")})
            EXPECT_EQ(value.find(typed), std::string::npos) << "typed text in the header " << name;
    }
    // A missing header yields an empty string through operator[] and fails the comparison.
    EXPECT_EQ(headers["From"], kMailbox);
    EXPECT_EQ(headers["To"], kMailbox);
    EXPECT_FALSE(headers.count("Reply-To"));
    EXPECT_FALSE(headers.count("Bcc"));

    ASSERT_EQ(mail.at("bodies").size(), 1u);
    const auto& body = mail.at("bodies")[0];
    EXPECT_EQ(body.at("content_type"), "text/plain");
    EXPECT_EQ(body.at("charset"), "utf-8");
    EXPECT_EQ(body.at("transfer_encoding"), "base64");
    const std::string text = body.at("text");
    // rfind with position 0 can match only at the very start, so a result of 0 means that the body
    // begins with this text.
    EXPECT_EQ(
        text.rfind(
            "유저 이메일 : " + typedEmail + "\n쿠엘미 플레이어 ID : 42\n\n________\n\nbad" + description, 0),
        0u)
        << "the message, with its control characters stripped, opens the body";
    // A dot doubled or dropped on the way, or a line break inside the 5000 characters, would make
    // this search fail.
    EXPECT_NE(text.find("\n.\n" + longLine + "\n"), std::string::npos)
        << "the dot line or the long line broke";
    for (const char* line : {"\n\n________\n\nUTC : ", "\n\nDevice Model : ", "\n\nDevice OS : ",
                             "\n\nGame: Tibbelot", "\n\nGame Version : "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Ten characters: two line feeds and eight underscores.
    EXPECT_EQ(text.substr(text.size() - 10), "\n\n________");

    ASSERT_EQ(mail.at("attachments").size(), 1u);
    const auto& zip = mail.at("attachments")[0];
    EXPECT_EQ(zip.at("filename"), "SaveData.zip");
    EXPECT_FALSE(zip.at("opens_without_password").get<bool>()) << "the ZIP is not encrypted";
    std::map<std::string, std::string> expected;
    // Entries carry the copy folder's name, as in temp/PlayerSaveData.sav. Comparing whole maps
    // rejects extra entries as well as missing or altered ones.
    for (const auto& [name, bytes] : files_) expected["temp/" + name] = bytes;
    EXPECT_EQ(EntryBytes(zip), expected) << "not exactly the data folder's own files";
    for (const auto& e : zip.at("entries")) {
        // In the ZIP format bit 0 of an entry's flags marks it as encrypted, and compression
        // method 8 is Deflate.
        EXPECT_EQ(e.at("flag_bits").get<int>() & 1, 1) << e.at("name");
        EXPECT_EQ(e.at("compress_type").get<int>(), 8) << e.at("name");
    }

    ExpectNoSecretIn(logs);
    // The server's record wraps the complete mail in Base64; without undoing that, the search
    // could not see the mail's own text.
    const std::string raw = Decode64(mail.at("raw_b64"));
    for (const std::string& secret : SecretForms())
        EXPECT_EQ(raw.find(secret), std::string::npos) << "a secret in the mail";
    EXPECT_EQ(FilesIn(data_).size(), files_.size()) << "the data folder changed";
}

// One kind of server failure and the text it must lead to. The fragment is matched as a substring,
// so the rest of the error's wording is free.
struct RefusalCase {
    const char* name;
    SmtpLoopback::Mode mode;
    const char* errorFragment;
    // gtest finds this by argument-dependent lookup and prints the case's name in place of the
    // struct's raw bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// A separate class, so the plain TEST_F cases of the base fixture are not parameterized.
class ReportBugRefusalTest : public ReportBugTest, public ::testing::WithParamInterface<RefusalCase> {};

// A server that refuses or never answers: the form's handler gets the error once, nothing is mailed,
// nothing is left behind and saving goes on; no secret is logged.
TEST_P(ReportBugRefusalTest, TheErrorReachesTheFormAndNothingIsLeft) {
    const RefusalCase& c = GetParam();
    SmtpLoopback server(c.mode, dir_.Path(), {kMailbox, kSmtpPassword, kZipPassword});
    Configure(server);
    FillDataFolder();
    engine::ScopedLogCapture logs;
    const auto begin = std::chrono::steady_clock::now();
    const Outcome out = ReportAndWait("message");
    ASSERT_TRUE(out.started);
    EXPECT_EQ(out.calls, 1);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_NE(out.error->find(c.errorFragment), std::string::npos) << *out.error;
    // The silent server never ends the exchange, so only a time limit on the sending side can
    // finish it this early; ReportAndWait alone would go on for 20 s.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15)) << "no time limit";
    EXPECT_TRUE(server.Mails().empty());
    ExpectNothingLeft();
    ExpectNoSecretIn(logs);
    for (const std::string& secret : SecretForms())
        EXPECT_EQ(out.error->find(secret), std::string::npos) << "a secret in the error";
}

// The last argument names each instance, so a failure ends in /NeverAnswers and not in /2. gtest
// requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Servers, ReportBugRefusalTest,
    ::testing::Values(RefusalCase{"LoginRefused", SmtpLoopback::Mode::RefuseLogin, "Login denied"},
                      RefusalCase{"StartTlsRefused", SmtpLoopback::Mode::RefuseStartTls, "SSL"},
                      RefusalCase{"NeverAnswers", SmtpLoopback::Mode::Silent, "Timeout"}),
    [](const auto& info) { return std::string(info.param.name); });

// With any mail setting empty or unusable no report starts: nothing is copied, the log names the
// setting and never a value.
TEST_F(ReportBugTest, AMailThatIsNotConfiguredIsRefusedBeforeAnythingIsCopied) {
    struct Case {
        const char* setting;
        nlohmann::json value;
        const char* variable;  // its environment variable, emptied too
    };
    // Besides empty values there are a host with a path and query attached and a mailbox whose
    // line break would add a header to the mail.
    const Case cases[] = {
        {"smtpHost", "", nullptr},
        {"smtpHost", "evil.test/x?", nullptr},
        {"mailbox", "", nullptr},
        {"mailbox", "bugs@tibbelot.test\r\nBcc: x@y.z", nullptr},
        {"smtpPassword", "", ReportBug::PasswordVariable},
        {"zipPassword", "", ReportBug::ZipPasswordVariable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " = " + c.value.dump());
        // Empty passwords do no harm here, because the fixture's environment variables supply
        // them. That leaves the case's own setting as the one thing wrong.
        nlohmann::json mail = {{"smtpHost", "127.0.0.1"},
                               {"smtpPort", 2525},
                               {"mailbox", kMailbox},
                               {"smtpPassword", ""},
                               {"zipPassword", ""}};
        mail[c.setting] = c.value;
        engine::Settings::SetForTests({{"mail", mail}});
        ScopedEnv env;
        // Without this the fixture's value in the environment would override the empty setting and
        // the report would count as configured.
        if (c.variable) env.Set(c.variable, nullptr);
        std::ofstream(data_ / "PlayerSaveData.sav") << "save";
        engine::ScopedLogCapture logs;
        bool called = false;
        EXPECT_FALSE(ReportBug::Report("m", [&](const auto&) { called = true; }));
        // Gives a callback queued by mistake the chance to run before the check.
        engine_.RunFrames(2);
        EXPECT_FALSE(called);
        EXPECT_FALSE(fs::exists(data_ / "temp"));
        EXPECT_FALSE(fs::exists(data_ / "SaveData.zip"));
        EXPECT_TRUE(logs.Contains(engine::LogType::Error, "not configured"));
        EXPECT_TRUE(logs.Contains(engine::LogType::Error, c.setting));
        ExpectNoSecretIn(logs);
        // This word occurs in the malformed mailbox, so finding it would mean that a setting's
        // value was logged.
        for (const std::string& line : logs.Lines()) EXPECT_EQ(line.find("Bcc"), std::string::npos) << line;
        EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    }
}

// A second report while one is on its way is refused and leaves the first one's ZIP alone; saving is
// unblocked as soon as the ZIP is written and stays as it was before the report once it ends.
TEST_F(ReportBugTest, ASecondReportWhileSendingChangesNothingAndTheBlockIsRestored) {
    SmtpLoopback server(SmtpLoopback::Mode::Ok, dir_.Path(), {kMailbox, kSmtpPassword, kZipPassword});
    Configure(server);
    FillDataFolder();
    // Starting with the block on as well tells restoring the earlier value apart from simply
    // clearing it. Both passes use one server, so its mails add up.
    for (const bool blockedBefore : {false, true}) {
        SCOPED_TRACE(blockedBefore ? "saving blocked by a cloud load" : "saving free");
        SaveNLoadManager::IsBlockLocalSave = blockedBefore;
        int calls = 0;
        ASSERT_TRUE(ReportBug::Report("first", [&](const auto&) { ++calls; }));
        EXPECT_TRUE(ReportBug::IsWaitingSent());
        // No frame has run yet: copying and packing happen inside Report, and only the sending is
        // still going on when it returns.
        EXPECT_EQ(SaveNLoadManager::IsBlockLocalSave, blockedBefore) << "the block outlived the packing";
        ASSERT_TRUE(fs::exists(data_ / "SaveData.zip"));
        const auto zipTime = fs::last_write_time(data_ / "SaveData.zip");
        bool secondCalled = false;
        EXPECT_FALSE(ReportBug::Report("second", [&](const auto&) { secondCalled = true; }));
        EXPECT_EQ(fs::last_write_time(data_ / "SaveData.zip"), zipTime);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Written out here and not left to ReportAndWait, because the second report has to fall
        // between the start and the wait.
        while (ReportBug::IsWaitingSent() && std::chrono::steady_clock::now() < deadline) {
            engine_.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(secondCalled);
        EXPECT_EQ(SaveNLoadManager::IsBlockLocalSave, blockedBefore);
        EXPECT_FALSE(fs::exists(data_ / "SaveData.zip"));
    }
    // One mail per pass; a second report that got through would raise the count.
    EXPECT_EQ(server.Mails().size(), 2u);
}

// The copy holds what the player did last: a preference not yet written reaches the ZIP.
TEST_F(ReportBugTest, PendingPreferencesAreWrittenBeforeTheCopy) {
    SmtpLoopback server(SmtpLoopback::Mode::Ok, dir_.Path(), {kMailbox, kSmtpPassword, kZipPassword});
    Configure(server);
    engine::PlayerPrefs::Open(data_ / "prefs.json");
    // The test itself never asks for a save, so the value depends on the report having the
    // preferences written before it copies.
    engine::PlayerPrefs::SetString("BugReportEmail", "last@example.org");
    const Outcome out = ReportAndWait("message");
    // Comes before the assertions, so that a fatal one cannot return with the preferences still
    // open.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(out.started);
    EXPECT_FALSE(out.error.has_value());
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto entries = EntryBytes(mails[0].at("attachments")[0]);
    ASSERT_TRUE(entries.count("temp/prefs.json"));
    EXPECT_NE(entries.at("temp/prefs.json").find("last@example.org"), std::string::npos);
}

// A failure while copying (an entry that cannot be examined) or packing (the ZIP's place is taken by a
// folder) leaves no copy folder behind and saving unblocked; the copy's exception reaches the caller.
TEST_F(ReportBugTest, AFailedCopyOrPackingLeavesNoCopyFolder) {
    SmtpLoopback server(SmtpLoopback::Mode::Ok, dir_.Path(), {kMailbox, kSmtpPassword, kZipPassword});
    Configure(server);
    FillDataFolder();
    // The link points to itself, so following it ends in a filesystem error.
    fs::create_symlink(data_ / "loop", data_ / "loop");
    EXPECT_THROW(ReportBug::Report("m", {}), std::exception);
    EXPECT_FALSE(fs::exists(data_ / "temp"));
    // FillDataFolder had put an old ZIP here, so it must be gone even though the copy failed.
    EXPECT_FALSE(fs::exists(data_ / "SaveData.zip"));
    EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    EXPECT_FALSE(ReportBug::IsWaitingSent());
    // Removed so that the next report gets past copying and fails in packing.
    fs::remove(data_ / "loop");

    // Possible only because the old ZIP file is gone by now. The inner folder makes it non-empty,
    // so a plain remove cannot clear the place either.
    fs::create_directories(data_ / "SaveData.zip" / "taken");
    engine::ScopedLogCapture logs;
    // Unlike the copy, failed packing is reported by a false result and a logged error; the text
    // searched for is Korean for "failure".
    EXPECT_FALSE(ReportBug::Report("m", {}));
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "실패"));
    EXPECT_FALSE(fs::exists(data_ / "temp"));
    EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    EXPECT_TRUE(server.Mails().empty());
}

}  // namespace
