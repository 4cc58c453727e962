#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::mail {
struct SmtpSettings;
}

// Mails a bug report to the developers: the message, a block of device information and the player's
// save files in a password-protected ZIP, over SMTP with STARTTLS. Copying and packing run at once on the
// main thread; only the SMTP exchange runs in the background, and its end is handled on the main thread.
//
// The mailbox, the SMTP host, the SMTP password and the ZIP password are settings, empty as shipped; the
// two passwords are also read from TIBBELOT_SMTP_PASSWORD and TIBBELOT_ZIP_PASSWORD, which override the
// settings. With any of them empty no report starts. No password is ever logged.
class ReportBug {
public:
    static constexpr const char* HostSetting = "/mail/smtpHost";
    static constexpr const char* PortSetting = "/mail/smtpPort";
    static constexpr const char* MailboxSetting = "/mail/mailbox";
    static constexpr const char* PasswordSetting = "/mail/smtpPassword";
    static constexpr const char* ZipPasswordSetting = "/mail/zipPassword";
    static constexpr const char* PasswordVariable = "TIBBELOT_SMTP_PASSWORD";
    static constexpr const char* ZipPasswordVariable = "TIBBELOT_ZIP_PASSWORD";
    static constexpr int kDefaultPort = 587;
    static constexpr long kTimeLimitMs = 10000;
    static constexpr const char* kSubject = "Bug Report";
    static constexpr const char* kAttachmentName = "SaveData.zip";

    // The error of a failed send, none after a delivered one.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    struct MailConfig {
        std::string host;
        int port = kDefaultPort;
        std::string mailbox;
        std::string password;
        std::string zipPassword;
        std::string caFile;
        static MailConfig FromSettings();
        // The names of the settings that are empty or unusable; never their values.
        std::vector<std::string> Problems() const;
        engine::mail::SmtpSettings Smtp() const;
    };

    // True when the mail is on its way: onCompleted then runs once, on the main thread, before the
    // sender's own clean-up. False when nothing was sent (a send already under way, the mail not
    // configured, the files not packed, the mail not handed over; logged): onCompleted never runs and
    // nothing is left behind. An exception while copying or packing reaches the caller, after the copy
    // folder and the ZIP have been removed.
    static bool Report(const std::string& message, Completion onCompleted);
    static bool IsWaitingSent();

    // The copy folder and the ZIP file of the current data folder.
    static std::string NewDir();
    static std::string SavePath();

    // The mail's text: the message, then the time and the device, game and version lines.
    static std::string BuildBody(const std::string& message, const std::string& utcNow,
                                 const std::string& deviceModel, const std::string& deviceOs,
                                 const std::string& version);
    // Text typed by the player without NUL and control characters other than newline and tab.
    static std::string StripControls(const std::string& text);

private:
    static bool ExtractionSaveData(const std::string& zipPassword);
    static void RemoveLeftovers();
    static bool Send(const std::string& message, const MailConfig& config, Completion onCompleted);
    static void OnSendCompleted();
};
