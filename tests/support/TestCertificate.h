#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A key and a self-signed certificate for 127.0.0.1 and localhost, written as PEM files into a folder.
struct SelfSignedCertificate {
    std::string certFile, keyFile;

    static SelfSignedCertificate WriteInto(const std::filesystem::path& dir, const std::string& commonName);
};

}  // namespace testing_support
