/*
 * Converts text to its stored cloud form and back. Both directions catch std::exception, log it
 * and hand back their input, so a caller learns of a failure only from the log.
 */
#include "services/CloudValueEncoding.h"

#include <exception>
#include <stdexcept>

#include "core/Logger.h"
#include "platform/store/Base64.h"
#include "platform/store/Gzip.h"

using CustomLogger::Logger;
namespace store = engine::store;

std::string CloudValueEncoding::CompressString(const std::string& text) {
    if (text.empty()) return text;
    try {
        return store::Base64::Encode(store::Gzip::Compress(store::AsBytes(text)));
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return text;
    }
}

std::string CloudValueEncoding::ReplaceData(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The backslash is dropped and the slash kept, so a\/b becomes a/b. Any other backslash is
        // copied, and the bound check covers one at the very end.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/') {
            out.push_back('/');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string CloudValueEncoding::DeCompressString(const std::string& value) {
    if (value.empty()) return value;
    try {
        auto bytes = store::Base64::Decode(value);
        if (!bytes) throw std::runtime_error("The cloud value is not Base64");
        auto text = store::Gzip::Decompress(*bytes);
        if (!text) throw std::runtime_error("The cloud value is not a gzip stream: " + text.error);
        return store::ToText(text.bytes);
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return value;
    }
}

std::string CloudValueEncoding::ParseDataStoreValue(const std::string& value) {
    // Unescaping comes first because a backslash is not in the Base64 alphabet. If decoding then
    // fails, the unescaped text is returned.
    return DeCompressString(ReplaceData(value));
}
