#include "platform/store/Pbkdf2.h"

// The one-block compression function is the fast path here; OpenSSL 3 still ships it, marked as
// deprecated in favour of the generic digest interface this file exists to avoid.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <stdexcept>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace engine::store {
namespace {

constexpr std::size_t kBlock = SHA256_CBLOCK;          // 64
constexpr std::size_t kDigest = SHA256_DIGEST_LENGTH;  // 32

void PutBigEndian(std::uint8_t* to, std::uint32_t v) {
    to[0] = static_cast<std::uint8_t>(v >> 24);
    to[1] = static_cast<std::uint8_t>(v >> 16);
    to[2] = static_cast<std::uint8_t>(v >> 8);
    to[3] = static_cast<std::uint8_t>(v);
}

// The digest held in a state that has just compressed its last block.
void StateToBytes(const SHA256_CTX& state, std::uint8_t* to) {
    for (int i = 0; i < 8; ++i) PutBigEndian(to + 4 * i, state.h[i]);
}

// Wipes what it is given when it goes: every buffer here is derived from the password.
template <class T>
struct Wiped {
    T value{};
    ~Wiped() { OPENSSL_cleanse(&value, sizeof(T)); }
};

#if defined(__x86_64__)
// The rounds on the processor's SHA-256 instructions, state and message kept in registers as words: no
// bytes are swapped between the inner and the outer hash.
bool HasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = (c & bit_SSSE3) != 0, sse41 = (c & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & bit_SHA) != 0;
}

alignas(16) constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// A state in the instructions' order (ABEF, CDGH).
struct NiState {
    __m128i abef, cdgh;
};

__attribute__((target("sha,sse4.1,ssse3"))) NiState ToNi(const std::uint32_t* h) {
    const __m128i dcba = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4)), 0x1B);
    return {_mm_alignr_epi8(dcba, efgh, 8), _mm_blend_epi16(efgh, dcba, 0xF0)};
}

// The digest words h0..h3 and h4..h7 of a state, the order a message block holds them in.
__attribute__((target("sha,sse4.1,ssse3"))) void FromNi(const NiState& s, __m128i& low, __m128i& high) {
    const __m128i feba = _mm_shuffle_epi32(s.abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(s.cdgh, 0xB1);
    low = _mm_blend_epi16(feba, dchg, 0xF0);
    high = _mm_alignr_epi8(dchg, feba, 8);
}

// One compression of the block w[0..3] (words, as a big-endian load of the block gives them).
__attribute__((target("sha,sse4.1,ssse3"))) NiState Compress(NiState s, __m128i w0, __m128i w1, __m128i w2,
                                                             __m128i w3) {
    const NiState saved = s;
    __m128i w[4] = {w0, w1, w2, w3};
    for (int group = 0; group < 16; ++group) {
        __m128i& m = w[group & 3];
        if (group >= 4) {
            // W[t] = s1(W[t-2]) + W[t-7] + s0(W[t-15]) + W[t-16], four at a time.
            const __m128i& previous = w[(group - 1) & 3];
            const __m128i sum = _mm_add_epi32(_mm_sha256msg1_epu32(m, w[(group - 3) & 3]),
                                              _mm_alignr_epi8(previous, w[(group - 2) & 3], 4));
            m = _mm_sha256msg2_epu32(sum, previous);
        }
        __m128i k =
            _mm_add_epi32(m, _mm_load_si128(reinterpret_cast<const __m128i*>(kRoundConstants + 4 * group)));
        s.cdgh = _mm_sha256rnds2_epu32(s.cdgh, s.abef, k);
        k = _mm_shuffle_epi32(k, 0x0E);
        s.abef = _mm_sha256rnds2_epu32(s.abef, s.cdgh, k);
    }
    return {_mm_add_epi32(s.abef, saved.abef), _mm_add_epi32(s.cdgh, saved.cdgh)};
}

// Rounds 2.. of the block; `sum` holds U1's words and receives the result's.
__attribute__((target("sha,sse4.1,ssse3"))) void LaterRoundsNi(const SHA256_CTX& inner,
                                                               const SHA256_CTX& outer, std::uint32_t* sum,
                                                               int rounds) {
    const NiState innerState = ToNi(inner.h), outerState = ToNi(outer.h);
    // A one-digest message after the pad block: 0x80, zeros, and its length of 768 bits.
    const __m128i tail0 = _mm_set_epi32(0, 0, 0, static_cast<int>(0x80000000u));
    const __m128i tail1 = _mm_set_epi32(static_cast<int>((kBlock + kDigest) * 8), 0, 0, 0);
    __m128i u0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum));
    __m128i u1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + 4));
    __m128i s0 = u0, s1 = u1, h0, h1;
    for (int round = 1; round < rounds; ++round) {
        FromNi(Compress(innerState, u0, u1, tail0, tail1), h0, h1);
        FromNi(Compress(outerState, h0, h1, tail0, tail1), u0, u1);
        s0 = _mm_xor_si128(s0, u0);
        s1 = _mm_xor_si128(s1, u1);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sum), s0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sum + 4), s1);
}
#endif

}  // namespace

void Pbkdf2HmacSha256(std::string_view password, std::string_view salt, int rounds,
                      std::array<std::uint8_t, 32>& out) {
    if (rounds < 1) throw std::invalid_argument("PBKDF2 needs at least one round");
    // HMAC's key block: a password longer than a block is hashed first; the rest is zeros.
    Wiped<std::array<std::uint8_t, kBlock>> key;
    if (password.size() > kBlock)
        SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key.value.data());
    else if (!password.empty())
        std::memcpy(key.value.data(), password.data(), password.size());
    Wiped<std::array<std::uint8_t, kBlock>> pad;
    Wiped<SHA256_CTX> inner, outer, work;
    for (std::size_t i = 0; i < kBlock; ++i) pad.value[i] = key.value[i] ^ 0x36;
    SHA256_Init(&inner.value);
    SHA256_Update(&inner.value, pad.value.data(), kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) pad.value[i] = key.value[i] ^ 0x5c;
    SHA256_Init(&outer.value);
    SHA256_Update(&outer.value, pad.value.data(), kBlock);

    // U1 = HMAC(password, salt || INT(1)).
    Wiped<std::array<std::uint8_t, kDigest>> u;
    std::array<std::uint8_t, kDigest>& sum = out;
    std::uint8_t blockIndex[4];
    PutBigEndian(blockIndex, 1);
    work.value = inner.value;
    SHA256_Update(&work.value, salt.data(), salt.size());
    SHA256_Update(&work.value, blockIndex, sizeof blockIndex);
    SHA256_Final(u.value.data(), &work.value);
    work.value = outer.value;
    SHA256_Update(&work.value, u.value.data(), kDigest);
    SHA256_Final(u.value.data(), &work.value);
    sum = u.value;

#if defined(__x86_64__)
    static const bool withInstructions = HasShaInstructions();
    if (withInstructions && rounds > 1) {
        Wiped<std::array<std::uint32_t, 8>> words;
        for (std::size_t i = 0; i < 8; ++i)
            words.value[i] = (std::uint32_t{sum[4 * i]} << 24) | (std::uint32_t{sum[4 * i + 1]} << 16) |
                             (std::uint32_t{sum[4 * i + 2]} << 8) | std::uint32_t{sum[4 * i + 3]};
        LaterRoundsNi(inner.value, outer.value, words.value.data(), rounds);
        for (std::size_t i = 0; i < 8; ++i) PutBigEndian(sum.data() + 4 * i, words.value[i]);
        return;
    }
#endif
    // Every later U is the HMAC of the previous one: after the pad block, a message of one digest,
    // which with SHA-256's padding fills exactly one more block of fixed shape.
    Wiped<std::array<std::uint8_t, kBlock>> message;
    message.value[kDigest] = 0x80;
    const std::uint64_t bits = (kBlock + kDigest) * 8;
    for (int i = 0; i < 8; ++i) message.value[kBlock - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (int round = 1; round < rounds; ++round) {
        std::memcpy(message.value.data(), u.value.data(), kDigest);
        work.value = inner.value;
        SHA256_Transform(&work.value, message.value.data());
        StateToBytes(work.value, message.value.data());
        work.value = outer.value;
        SHA256_Transform(&work.value, message.value.data());
        StateToBytes(work.value, u.value.data());
        for (std::size_t i = 0; i < kDigest; ++i) sum[i] ^= u.value[i];
    }
}

}  // namespace engine::store
