/*
 * Exercises Gzip::Compress and Gzip::Decompress in both directions. Data is compressed and
 * unpacked again, streams made elsewhere are unpacked, and one good stream is cut, altered or
 * extended to see it refused. The random inputs come from fixed seeds, so a failure repeats on the
 * next run. Several offsets rely on the gzip layout: a header of 10 bytes, the data, then a
 * trailer of 4 CRC bytes and 4 length bytes.
 */
#include "platform/store/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <random>
#include <string>
#include <vector>

namespace engine::store {
namespace {

// The C++ standard fixes the numbers std::mt19937 gives for a seed, so the same seed gives the
// same bytes on every platform. Only the low 8 bits of each draw are kept.
Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(rng());
    return out;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Made by gzip(1): "hello, gzip" with -n, and "hi" with a file name and time stamp in the header.
const Bytes ExternalHello{0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xcb,
                          0x48, 0xcd, 0xc9, 0xc9, 0xd7, 0x51, 0x48, 0xaf, 0xca, 0x2c, 0x00,
                          0x00, 0x4a, 0x9b, 0xb1, 0x5c, 0x0b, 0x00, 0x00, 0x00};
const Bytes ExternalNamedHi{0x1f, 0x8b, 0x08, 0x08, 0x00, 0xf1, 0x53, 0x65, 0x00, 0x03,
                            0x68, 0x2e, 0x74, 0x78, 0x74, 0x00, 0xcb, 0xc8, 0x04, 0x00,
                            0xac, 0x2a, 0x93, 0xd8, 0x02, 0x00, 0x00, 0x00};

TEST(GzipTest, RoundTripsAndWritesAGzipHeader) {
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"short text",
         Bytes(AsBytes("{\"PlayerSaveData\":{}}").begin(), AsBytes("{\"PlayerSaveData\":{}}").end())},
        {"korean utf-8",
         [] {
             const std::string text = "저장 데이터 한국어 텍스트";
             return Bytes(text.begin(), text.end());
         }()},
        {"repetitive, many output chunks", Bytes(1 << 20, 'a')},
        {"incompressible", RandomBytes(200000, 7)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        const Bytes packed = Gzip::Compress(data);
        // The header and trailer alone take 10 + 8 = 18 bytes, so even the empty input cannot give
        // less.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        const ByteResult unpacked = Gzip::Decompress(packed);
        ASSERT_TRUE(unpacked) << unpacked.error;
        EXPECT_EQ(unpacked.bytes, data);
    }
}

// A gzip stream may hold several members back to back. They unpack to their texts joined without a
// separator, so reading must go on after the first trailer.
TEST(GzipTest, ReadsStreamsOfOtherWritersIncludingConcatenatedMembers) {
    const ByteResult hello = Gzip::Decompress(ExternalHello);
    ASSERT_TRUE(hello) << hello.error;
    EXPECT_EQ(ToText(hello.bytes), "hello, gzip");

    const ByteResult named = Gzip::Decompress(ExternalNamedHi);
    ASSERT_TRUE(named) << named.error;
    EXPECT_EQ(ToText(named.bytes), "hi");

    const ByteResult both = Gzip::Decompress(Concat(ExternalHello, ExternalNamedHi));
    ASSERT_TRUE(both) << both.error;
    EXPECT_EQ(ToText(both.bytes), "hello, gziphi");
}

Bytes ZlibWrapped(const std::string& text) {
    // compressBound gives the largest size the result can have. compress then overwrites size with
    // the length it really wrote, and the resize drops the unused tail.
    uLongf size = compressBound(text.size());
    Bytes out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    out.resize(size);
    return out;
}

TEST(GzipTest, ReportsEveryBrokenStreamWithoutThrowing) {
    const Bytes good = Gzip::Compress(RandomBytes(5000, 3));
    auto truncated = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    // Works on a copy, so good stays intact for the other cases. Offset size - 6 falls in the CRC
    // and size - 2 in the length: 5000 is 0x1388, and setting bit 0 of its third byte makes the
    // trailer claim 70536.
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x01;
        return b;
    };
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"plain text", Bytes{'a', 'b', 'c'}},
        {"random garbage", RandomBytes(4096, 11)},
        {"gzip magic then garbage", Concat(Bytes{0x1f, 0x8b}, RandomBytes(100, 12))},
        {"zlib wrapper instead of gzip", ZlibWrapped("hello")},
        {"header only", truncated(10)},
        {"truncated in the data", truncated(good.size() / 2)},
        {"truncated in the trailer", truncated(good.size() - 1)},
        {"wrong CRC", flipped(good.size() - 6)},
        {"wrong length", flipped(good.size() - 2)},
        {"trailing garbage", Concat(good, Bytes{0x00, 0x01, 0x02})},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        // Declared outside the macro so that the checks below can still look at it after the call.
        ByteResult result;
        EXPECT_NO_THROW(result = Gzip::Decompress(data));
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(GzipTest, StopsAtTheOutputLimit) {
    const Bytes bomb = Gzip::Compress(Bytes(10u << 20, 0));  // 10 MiB of zeros packs into ~10 KiB
    ASSERT_LT(bomb.size(), 64u * 1024u);
    // The limit is a tenth of the real output, so unpacking has to give up part way.
    const ByteResult capped = Gzip::Decompress(bomb, 1u << 20);
    EXPECT_FALSE(capped);
    EXPECT_NE(capped.error.find("exceeds"), std::string::npos) << capped.error;

    // The limit is inclusive: 4096 bytes under a limit of 4096 still succeed.
    const ByteResult exact = Gzip::Decompress(Gzip::Compress(Bytes(4096, 1)), 4096);
    EXPECT_TRUE(exact) << exact.error;
}

}  // namespace
}  // namespace engine::store
