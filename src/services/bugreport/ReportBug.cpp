/*
 * Packs the player's save files and mails them with the report, one report at a time. Report
 * checks the configuration, flushes pending saves, copies and zips the files, and passes on to
 * Send, which builds the mail and starts the SMTP exchange. A routine then waits for its end,
 * calls the completion and cleans up. The steps share the waiting flag and two fixed paths, the
 * copy folder and the ZIP, so two reports must not overlap.
 */
#include "services/bugreport/ReportBug.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "core/Logger.h"
#include "core/RoutineRunner.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/SaveWithDelay.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/device/SystemInfo.h"
#include "platform/engine/StaticState.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpSender.h"
#include "platform/mail/ZipManager.h"
#include "platform/net/CurlHttpClient.h"

namespace fs = std::filesystem;

namespace {

// True from the moment the SMTP exchange has started until OnSendCompleted. It has no lock and
// relies on being used from the main thread alone.
bool s_IsWaitingSent = false;

// The value itself is not needed; initialising it is what registers the reset of the flag.
[[maybe_unused]] const bool kWaitingReset =
    engine::StaticState::Register("ReportBug::IsWaitingSent", [] { s_IsWaitingSent = false; });

// A variable that is set but empty counts as unset, so the setting is used. With neither, the
// result is empty and Problems reports it.
std::string Secret(const char* variable, const char* setting) {
    if (const char* fromEnvironment = std::getenv(variable); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return engine::Settings::Get<std::string>(setting, "");
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// The day and month names come from fixed tables because a mail date needs the English ones, while
// strftime would follow the locale. tm_year counts from 1900, so 100 gives 2000, and +0000 is
// right because the fields are UTC.
std::string MailDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[48];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Binary mode keeps the ZIP's bytes unchanged. A failure to open throws, and Send turns that into
// a false result.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("the ZIP file cannot be read");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The local-save block as it was, put back when the copy is packed or given up.
class BlockDuringCopy {
public:
    BlockDuringCopy() : previous_(SaveNLoadManager::IsBlockLocalSave) {
        SaveNLoadManager::IsBlockLocalSave = true;
    }
    // Runs on a normal exit and on an exception alike. Restoring the former value, rather than
    // false, keeps a block that was already in place before the copy.
    ~BlockDuringCopy() { SaveNLoadManager::IsBlockLocalSave = previous_; }
    BlockDuringCopy(const BlockDuringCopy&) = delete;
    BlockDuringCopy& operator=(const BlockDuringCopy&) = delete;

private:
    bool previous_;
};

}  // namespace

// Read anew for each report, so changed settings apply from the next one.
ReportBug::MailConfig ReportBug::MailConfig::FromSettings() {
    MailConfig c;
    c.host = engine::Settings::Get<std::string>(HostSetting, "");
    c.port = engine::Settings::Get<int>(PortSetting, kDefaultPort);
    c.mailbox = engine::Settings::Get<std::string>(MailboxSetting, "");
    c.password = Secret(PasswordVariable, PasswordSetting);
    c.zipPassword = Secret(ZipPasswordVariable, ZipPasswordSetting);
    c.caFile = engine::net::CurlHttpClient::CaFileFromSettings();
    return c;
}

// Returns setting names only, which lets Report log them without exposing a value. An empty
// password is listed under its setting even though the environment variable could supply it too.
std::vector<std::string> ReportBug::MailConfig::Problems() const {
    std::vector<std::string> problems;
    if (!engine::mail::SmtpSend::IsPlainHost(host)) problems.emplace_back(HostSetting);
    if (port <= 0 || port > 65535) problems.emplace_back(PortSetting);
    if (!engine::mail::IsPlainMailbox(mailbox)) problems.emplace_back(MailboxSetting);
    if (password.empty()) problems.emplace_back(PasswordSetting);
    // A ZIP of the saves is never mailed without its password.
    if (zipPassword.empty()) problems.emplace_back(ZipPasswordSetting);
    return problems;
}

// The ZIP password is not passed on, since only the packing needs it. The time limit of 10000 ms
// is ten seconds.
engine::mail::SmtpSettings ReportBug::MailConfig::Smtp() const {
    engine::mail::SmtpSettings s;
    s.host = host;
    s.port = port;
    s.mailbox = mailbox;
    s.password = password;
    s.caFile = caFile;
    s.timeLimitMs = kTimeLimitMs;
    return s;
}

bool ReportBug::IsWaitingSent() {
    return s_IsWaitingSent;
}

std::string ReportBug::NewDir() {
    return engine::Application::PersistentDataPath() + "/temp";
}

// The ZIP lies in the very folder whose files are copied, so an old one has to be removed before
// the next copy or it would be packed into the new one.
std::string ReportBug::SavePath() {
    return engine::Application::PersistentDataPath() + "/" + kAttachmentName;
}

std::string ReportBug::StripControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative and would
        // pass for control characters; as unsigned they are 0x80 or more and stay. A carriage
        // return is dropped, so "a\r\nb" becomes "a\nb".
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7f) continue;
        out += c;
    }
    return out;
}

std::string ReportBug::BuildBody(const std::string& message, const std::string& utcNow,
                                 const std::string& deviceModel, const std::string& deviceOs,
                                 const std::string& version) {
    // Newlines survive this, so the message keeps its layout. Only the message is filtered; the
    // other values go in as given.
    std::string body = StripControls(message);
    body += "\n\n________\n\nUTC : " + utcNow;
    body += "\n\nDevice Model : " + deviceModel;
    body += "\n\nDevice OS : " + deviceOs;
    body += "\n\nGame: Tibbelot";
    body += "\n\nGame Version : " + version;
    body += "\n\n________";
    return body;
}

void ReportBug::RemoveLeftovers() {
    // The error code overloads do not throw for a missing or locked file, which matters because
    // this also runs inside catch blocks.
    std::error_code ec;
    fs::remove_all(NewDir(), ec);
    fs::remove(SavePath(), ec);
}

bool ReportBug::ExtractionSaveData(const std::string& zipPassword) {
    RemoveLeftovers();
    const fs::path source = engine::Application::PersistentDataPath();
    if (!fs::is_directory(source))
        throw std::runtime_error("Source directory not found: " + fs::absolute(source).string());
    fs::create_directories(NewDir());
    for (const auto& entry : fs::directory_iterator(source)) {
        // Leaves out subfolders, including the copy folder itself, which lies inside the source.
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), fs::path(NewDir()) / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    return engine::mail::ZipManager::ZipFiles(NewDir(), SavePath(), zipPassword, true);
}

// The order matters: the configuration is checked before any file is touched, and pending saves
// are flushed before the block on local saves begins.
bool ReportBug::Report(const std::string& message, Completion onCompleted) {
    if (s_IsWaitingSent) return false;
    const MailConfig config = MailConfig::FromSettings();
    if (const auto problems = config.Problems(); !problems.empty()) {
        std::string names;
        for (const auto& p : problems) names += (names.empty() ? "" : ", ") + p;
        CustomLogger::Logger::LogError("The bug-report mail is not configured (" + names +
                                       "); no report was sent.");
        return false;
    }
    // What the player did last is in the copy: saves still waiting for their delay, and the preferences.
    SaveWithDelay::FlushAll();
    engine::PlayerPrefs::Save();
    // They are written off the frame: the copy waits until they are on the disk.
    SaveNLoadManager::Flush();
    {
        // No save file changes while it is copied; the block is lifted as soon as the ZIP is written.
        BlockDuringCopy block;
        bool packed = false;
        try {
            packed = ExtractionSaveData(config.zipPassword);
        } catch (...) {
            // Removes a partial copy before the exception goes on to the caller; the block is
            // lifted as the stack unwinds.
            RemoveLeftovers();
            throw;
        }
        if (!packed) {
            RemoveLeftovers();
            CustomLogger::Logger::LogError("실패");
            return false;
        }
    }
    // By now the block's scope has ended, so saving works again while the mail is under way.
    return Send(message, config, std::move(onCompleted));
}

bool ReportBug::Send(const std::string& message, const MailConfig& config, Completion onCompleted) {
    std::shared_ptr<engine::mail::SmtpSend> send;
    try {
        engine::mail::MailMessage mail;
        // The mailbox writes to itself: sender and recipient are the same.
        mail.from = config.mailbox;
        mail.to = config.mailbox;
        mail.subject = kSubject;
        mail.body = BuildBody(message, UtcNow(), engine::SystemInfo::DeviceModel(),
                              engine::SystemInfo::OperatingSystem(), engine::Application::Version());
        // The whole ZIP is read into memory here, so the mail no longer depends on the file.
        mail.attachments.push_back({kAttachmentName, "application/zip", ReadBytes(SavePath())});
        send =
            engine::mail::SmtpSend::Start(config.Smtp(), mail.ToMime(MailDate(), "=_tibbelot_report_part"));
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
        s_IsWaitingSent = false;
        RemoveLeftovers();
        return false;
    }
    // Set before the routine is launched: one that finished at once would clear the flag first,
    // and setting it afterwards would leave it true for good.
    s_IsWaitingSent = true;
    RoutineRunner::Launch([send, onCompleted = std::move(onCompleted)]() -> engine::Task<> {
        co_await engine::Until([send] { return send->IsDone(); });
        // An exception from the completion is caught so that OnSendCompleted still runs; otherwise
        // the flag would stay set and later reports would be refused.
        try {
            if (onCompleted) onCompleted(send->Error());
        } catch (const std::exception& e) {
            CustomLogger::Logger::LogError(e);
        }
        OnSendCompleted();
    });
    return true;
}

void ReportBug::OnSendCompleted() {
    s_IsWaitingSent = false;
    RemoveLeftovers();
}
