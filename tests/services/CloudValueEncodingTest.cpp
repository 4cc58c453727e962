/*
 * Pins the stored form of cloud values: CompressString must give padded standard Base64 around a
 * gzip stream, and ParseDataStoreValue must turn that back into the same bytes. Reading first
 * replaces escaped slashes and then decodes; when decoding fails, the value comes back undecoded
 * and one exception is logged. For that reason the tests open a log capture before the read and
 * check both the returned text and the log, since the text alone would not tell a decode from a
 * fallback.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/store/Base64.h"
#include "services/CloudValueEncoding.h"

using engine::LogType;
using engine::ScopedLogCapture;

namespace {

// Turns "a/b" into "a\/b". Backslashes already in the text are copied as they are.
std::string EscapeSlashes(std::string s) {
    std::string out;
    for (char c : s) {
        if (c == '/')
            out += "\\/";
        else
            out += c;
    }
    return out;
}

// Each numbered field brings its own trailing comma, so the closing "end" member needs none and
// the JSON stays valid. Field 3, for example, reads "field3":21.
std::string LongDocument() {
    std::string s = "{\"PlayerSaveData\":{";
    for (int i = 0; i < 2000; ++i) s += "\"field" + std::to_string(i) + "\":" + std::to_string(i * 7) + ",";
    return s + "\"end\":true}}";
}

struct Sample {
    const char* name;
    std::string text;
};
// The text itself can be long or binary: the test's name says what it is.
void PrintTo(const Sample& s, std::ostream* os) {
    *os << s.name << " (" << s.text.size() << " bytes)";
}

class CloudValueEncodingRoundTrip : public ::testing::TestWithParam<Sample> {};

TEST_P(CloudValueEncodingRoundTrip, ReadsBackExactlyWhatWasWrittenAsStandardBase64OfGzip) {
    const std::string& text = GetParam().text;
    ScopedLogCapture log;
    const std::string stored = CloudValueEncoding::CompressString(text);
    EXPECT_NE(stored, text);
    // Padded Base64 comes in groups of four characters.
    EXPECT_EQ(stored.size() % 4, 0u);
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto bytes = engine::store::Base64::Decode(stored);
    ASSERT_TRUE(bytes);
    // Stops here on a shorter result, because the two index reads below need both bytes.
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ((*bytes)[0], 0x1f);  // gzip magic, not raw deflate or zlib
    EXPECT_EQ((*bytes)[1], 0x8b);

    EXPECT_EQ(CloudValueEncoding::ParseDataStoreValue(stored), text);
    // The platform may escape every slash of the stored Base64.
    EXPECT_EQ(CloudValueEncoding::ParseDataStoreValue(EscapeSlashes(stored)), text);
    // An unexpected fallback would log an exception, so a zero count shows that both reads really
    // decoded.
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, CloudValueEncodingRoundTrip,
                         ::testing::Values(Sample{"OneLetter", "a"},
                                           Sample{"EscapedSlashes", "{\"level\":3,\"path\":\"a/b\\\\/c\"}"},
                                           Sample{"Unicode", "안녕하세요, 타마고치! 🐣 ÆØÅ ñ"},
                                           Sample{"LineBreaksAndTabs", "line\nbreak\r\n\ttab"},
                                           Sample{"NulByte", std::string("nul\0byte", 8)},
                                           Sample{"LongDocument", LongDocument()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CloudValueEncoding, EmptyTextIsStoredAndReadUnchangedWithoutDecoding) {
    ScopedLogCapture log;
    EXPECT_EQ(CloudValueEncoding::CompressString(""), "");
    EXPECT_EQ(CloudValueEncoding::ParseDataStoreValue(""), "");
    // Counts entries of every type, not just exceptions: empty text must leave no trace in the
    // log.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(CloudValueEncoding, ReplaceDataTurnsEveryEscapedSlashIntoASlashOnly) {
    struct Case {
        std::string in, out;
    };
    // Just the backslash directly before a slash is dropped, and the result is not scanned again:
    // two backslashes and a slash become one backslash and a slash. A backslash before another
    // character, as in the "\n/" case, stays.
    for (const auto& c : {Case{"a\\/b\\/\\/c", "a/b//c"}, Case{"\\\\/", "\\/"}, Case{"\\", "\\"},
                          Case{"\\n/", "\\n/"}, Case{"no escapes", "no escapes"}, Case{"\\/", "/"}}) {
        EXPECT_EQ(CloudValueEncoding::ReplaceData(c.in), c.out) << c.in;
    }
}

// Values that were never encoded read back as they stand (after the slash replacement), with the
// failure logged once as an exception.
TEST(CloudValueEncoding, UndecodableValuesFallBackToTheRawValueWithOneLoggedException) {
    struct Case {
        const char* why;
        std::string stored, expected;
    };
    // The cases fail at different stages. "abc" is not a whole group of four, while "abcd" decodes
    // to the bytes 69 b7 1d, which do not start with the gzip magic.
    const Case cases[] = {
        {"not Base64", "abc", "abc"},
        {"Base64 but not gzip", "abcd", "abcd"},
        {"Base64 of a plain text", "aGVsbG8gd29ybGQ=", "aGVsbG8gd29ybGQ="},
        {"escaped slash kept replaced", "a\\/b", "a/b"},
        {"plain JSON", "{\"k\":1}", "{\"k\":1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedLogCapture log;
        EXPECT_EQ(CloudValueEncoding::ParseDataStoreValue(c.stored), c.expected);
        EXPECT_EQ(log.Count(LogType::Exception), 1u);
    }
}

TEST(CloudValueEncoding, ATruncatedStreamFallsBackInsteadOfReturningAPart) {
    const std::string stored = CloudValueEncoding::CompressString(LongDocument());
    auto bytes = *engine::store::Base64::Decode(stored);
    // Half the stream keeps the gzip header and loses the end. Encoding it again gives valid
    // Base64, so the failure has to come from the decompression.
    bytes.resize(bytes.size() / 2);
    const std::string truncated = engine::store::Base64::Encode(bytes);
    ScopedLogCapture log;
    EXPECT_EQ(CloudValueEncoding::DeCompressString(truncated), truncated);
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

}  // namespace
