#include "platform/store/Base64.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::store {
namespace {

TEST(Base64Test, MatchesTheStandardVectorsBothWays) {
    // RFC 4648, section 10, plus bytes that use '+' and '/'.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(ToText(*decoded), plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryRemainder) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    for (std::size_t n = 253; n <= 256; ++n) {
        const Bytes part(all.begin(), all.begin() + static_cast<long>(n));
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), part);
    }
}

TEST(Base64Test, RejectsInvalidText) {
    const std::vector<std::string> cases = {
        "Zm9",           // length not a multiple of four
        "Zm9v=",         // padding past a full group
        "Zg=a",          // data after padding
        "Z===",          // too much padding
        "====",          // padding only
        "Zm=v",          // padding in the middle of a group
        "Zm9vYg==Zm9v",  // padding before the last group
        "Zh==",          // non-zero bits under the padding
        "Zm9=",          // non-zero bits under the padding
        "Zm9v\n",        // line break
        "Zm 9",          // space
        "Zm9-",          // URL-safe alphabet
        "Zm9_",          // URL-safe alphabet
        "Zm\\/",         // escaped slash as the cloud may deliver it (unescaping is the caller's job)
        std::string("Zm\0v", 4),
        "\xc3\xa9\xc3\xa9",  // non-ASCII
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

}  // namespace
}  // namespace engine::store
