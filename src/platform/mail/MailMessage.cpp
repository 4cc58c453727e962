/*
 * Builds a mail as one MIME string and checks addresses for it. ToMime writes the headers, the
 * body part and one part per attachment, each opened by a boundary line. Subject, body and
 * attachment bytes go in as base64 and file names are filtered; addresses, date, boundary and
 * content types are copied as they are, so they must be fit for a header beforehand.
 */
#include "platform/mail/MailMessage.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/store/Base64.h"

namespace engine::mail {

namespace {
std::string Base64(std::string_view bytes) {
    return store::Base64::Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// A header value of any text, as an encoded word (RFC 2047), so it is one line of ASCII.
std::string EncodedWord(std::string_view text) {
    return "=?UTF-8?B?" + Base64(text) + "?=";
}

// A file name for a header parameter: letters, digits and ".-_" only.
std::string SafeFileName(std::string_view name) {
    // Other characters are dropped, not replaced: "my save (1).sav" becomes "mysave1.sav".
    std::string out;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-' || c == '_')
            out += c;
    return out.empty() ? std::string("attachment") : out;
}
}  // namespace

bool IsPlainMailbox(std::string_view text) {
    if (text.empty() || text.size() > 254) return false;
    if (std::count(text.begin(), text.end(), '@') != 1) return false;
    if (text.front() == '@' || text.back() == '@') return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The range leaves out blanks, line ends and non-ASCII bytes, so an accepted address
        // cannot begin a new header line.
        return u > 0x20 && u < 0x7f && c != '<' && c != '>' && c != '(' && c != ')' && c != ',' && c != ';' &&
               c != ':' && c != '"' && c != '\\' && c != '[' && c != ']';
    });
}

std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    std::string out;
    // Two bytes of CRLF per 76 characters are one per 38, and the extra 2 covers a short last
    // line: 100 characters reserve 100 + 2 + 2 = 104, exactly the lines of 76 and 24 with their
    // ends.
    out.reserve(encoded.size() + encoded.size() / 38 + 2);
    for (std::size_t i = 0; i < encoded.size(); i += 76) {
        out.append(encoded, i, 76);
        out += "\r\n";
    }
    return out;
}

std::string MailMessage::ToMime(std::string_view date, std::string_view boundary) const {
    const std::string b(boundary);
    std::string m;
    m += "Date: " + std::string(date) + "\r\n";
    m += "From: <" + from + ">\r\n";
    m += "To: <" + to + ">\r\n";
    m += "Subject: " + EncodedWord(subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n";
    // The blank line ends the mail's headers; without it the first boundary would be read as one.
    m += "\r\n";
    m += "--" + b + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += Base64Lines(body);
    for (const Attachment& a : attachments) {
        const std::string name = SafeFileName(a.name);
        m += "--" + b + "\r\n";
        m += "Content-Type: " +
             (a.contentType.empty() ? std::string("application/octet-stream") : a.contentType) + "; name=\"" +
             name + "\"\r\n";
        m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += Base64Lines(a.bytes);
    }
    // The two hyphens after the boundary mark the end of the last part.
    m += "--" + b + "--\r\n";
    return m;
}

}  // namespace engine::mail
