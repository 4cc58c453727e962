/*
 * Packs a byte buffer into one gzip member and expands one or more members back, entirely in
 * memory through zlib's streaming calls. Both directions run the same loop: Feed hands zlib a new
 * slice once the last one is used up, zlib fills a fixed-size chunk, and the filled part is
 * appended to the result. Compress throws on failure, while Decompress leaves its loop through a
 * ByteResult, so that inflateEnd runs once for success and stream faults alike.
 */
#include "platform/store/Gzip.h"

#include <zlib.h>
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine::store {
namespace {

// windowBits 15 plus 16 selects the gzip wrapper instead of the zlib one, for both directions.
constexpr int GzipWindowBits = 15 + 16;
constexpr std::size_t ChunkSize = 16 * 1024;

// zlib counts input in uInt; feed larger buffers in slices.
void Feed(z_stream& zs, const std::uint8_t*& next, std::size_t& remaining) {
    // With a 32-bit uInt, a 5 GiB buffer (5368709120 bytes) goes in as 4294967295 bytes first and
    // 1073741825 on the next call.
    const std::size_t slice = std::min<std::size_t>(remaining, std::numeric_limits<uInt>::max());
    zs.next_in = const_cast<Bytef*>(next);
    zs.avail_in = static_cast<uInt>(slice);
    next += slice;
    remaining -= slice;
}

// zlib leaves msg null for some failures, so the return code is the fallback.
std::string ZlibReason(const z_stream& zs, int rc) {
    std::string reason = "gzip: ";
    if (zs.msg != nullptr) return reason + zs.msg;
    switch (rc) {
        case Z_MEM_ERROR:
            return reason + "out of memory";
        case Z_NEED_DICT:
            return reason + "stream needs a preset dictionary";
        default:
            return reason + "error " + std::to_string(rc);
    }
}

}  // namespace

Bytes Gzip::Compress(std::span<const std::uint8_t> data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot initialise the compressor");

    const std::uint8_t* next = data.data();
    std::size_t remaining = data.size();
    Bytes out;
    std::array<std::uint8_t, ChunkSize> buffer{};
    int rc = Z_OK;
    do {
        // Refilling before zlib has used up the previous slice would overwrite next_in and lose
        // its unread bytes.
        if (zs.avail_in == 0 && remaining > 0) Feed(zs, next, remaining);
        // Z_FINISH starts with the call that carries the last slice and must then stay set until
        // Z_STREAM_END. Empty input finishes at once and still yields a valid gzip member.
        const int flush = (remaining == 0) ? Z_FINISH : Z_NO_FLUSH;
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&zs);
            throw std::runtime_error("gzip: compression failed");
        }
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - zs.avail_out));
    } while (rc != Z_STREAM_END);
    deflateEnd(&zs);
    return out;
}

ByteResult Gzip::Decompress(std::span<const std::uint8_t> data, std::size_t maxOutput) {
    if (data.empty()) return ByteResult::Failure("gzip: empty input");

    z_stream zs{};
    if (inflateInit2(&zs, GzipWindowBits) != Z_OK) return ByteResult::Failure("gzip: cannot initialise");

    const std::uint8_t* next = data.data();
    std::size_t remaining = data.size();
    Bytes out;
    std::array<std::uint8_t, ChunkSize> buffer{};
    ByteResult result;
    for (;;) {
        if (zs.avail_in == 0 && remaining > 0) Feed(zs, next, remaining);
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR passes this test because it only means that no progress was possible; the
        // end of the loop decides what that says about the input.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            result = ByteResult::Failure(ZlibReason(zs, rc));
            break;
        }
        const std::size_t produced = buffer.size() - zs.avail_out;
        // out never holds more than maxOutput bytes, so the subtraction cannot wrap. With a cap of
        // 20000, a first full chunk of 16384 passes and a second is refused, as only 3616 bytes
        // are left.
        if (produced > maxOutput - out.size()) {
            result = ByteResult::Failure("gzip: output exceeds " + std::to_string(maxOutput) + " bytes");
            break;
        }
        out.insert(out.end(), buffer.data(), buffer.data() + produced);

        // Unread bytes can sit in zlib's current slice or in the part not yet fed, so both are
        // checked before the end of a member counts as the end of the input.
        const bool inputLeft = zs.avail_in > 0 || remaining > 0;
        if (rc == Z_STREAM_END) {
            if (!inputLeft) {
                result = ByteResult::Success(std::move(out));
                break;
            }
            // Another member follows; a non-gzip tail fails on its header check.
            inflateReset(&zs);
        } else if (rc == Z_BUF_ERROR) {
            // We always offer a fresh output buffer, so no progress means the input ran out.
            result = ByteResult::Failure("gzip: stream is truncated");
            break;
        }
    }
    inflateEnd(&zs);
    return result;
}

}  // namespace engine::store
