#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::mail {

// One mail as it goes over SMTP: fixed headers, a UTF-8 plain-text body and attachments, all in
// base64, so no text of the body can end the message early, overflow a line or reach a header.
struct MailMessage {
    struct Attachment {
        std::string name;
        std::string contentType;
        std::string bytes;
    };
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    std::vector<Attachment> attachments;

    // The message in MIME, lines ended by CRLF. date is the header's value ("Mon, 28 Dec 2026 07:00:00
    // +0000"); boundary separates the parts and must not occur in base64.
    std::string ToMime(std::string_view date, std::string_view boundary) const;
};

// Whether text can stand as a plain mailbox in a header and the envelope: one address, printable
// ASCII, no blank, no angle bracket, one "@".
bool IsPlainMailbox(std::string_view text);

// Standard base64 cut into lines of 76 characters, each ended by CRLF.
std::string Base64Lines(std::string_view bytes);

}  // namespace engine::mail
