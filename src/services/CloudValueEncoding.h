#pragma once
#include <string>

// How every cloud value is stored: the text's UTF-8 bytes, gzip-compressed, in standard Base64.
// Reading undoes it and accepts the platform's escaped "\/"; a value that was stored without the
// encoding (or cannot be decoded) reads back as it stands, with the failure logged.
class CloudValueEncoding {
public:
    // The stored form of a text. The empty text stays empty; on failure the text is kept (logged).
    static std::string CompressString(const std::string& text);
    // Every "\/" replaced with "/".
    static std::string ReplaceData(const std::string& text);
    // Base64, then gzip, then UTF-8; on failure the value is kept as given (logged).
    static std::string DeCompressString(const std::string& value);
    // The whole read side: DeCompressString(ReplaceData(value)).
    static std::string ParseDataStoreValue(const std::string& value);
};
