/*
 * Checks Pbkdf2HmacSha256 against published results and against OpenSSL's own PBKDF2. Ours and
 * OpenSsl take the same arguments and return the same 32-byte array, so one can be held against
 * the other. Both are turned into hex text first, which makes a mismatch readable in the test
 * output. The comparison with OpenSSL runs over 7 password lengths, 7 salt lengths and 4 round
 * counts, 196 combinations in total.
 */
#include "platform/store/Pbkdf2.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine::store {
namespace {

std::string Hex(const std::array<std::uint8_t, 32>& bytes) {
    std::string out;
    // Two hex digits and the terminating zero that snprintf writes.
    char two[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

std::array<std::uint8_t, 32> Ours(std::string_view password, std::string_view salt, int rounds) {
    std::array<std::uint8_t, 32> key{};
    Pbkdf2HmacSha256(password, salt, rounds, key);
    return key;
}

std::array<std::uint8_t, 32> OpenSsl(std::string_view password, std::string_view salt, int rounds) {
    std::array<std::uint8_t, 32> key{};
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          rounds, EVP_sha256(), static_cast<int>(key.size()), key.data()),
        1);
    return key;
}

// Published PBKDF2-HMAC-SHA-256 results (first 32 bytes of each).
TEST(Pbkdf2HmacSha256, GivesThePublishedResults) {
    struct Case {
        std::string_view password, salt;
        int rounds;
        std::string_view hex;
    };
    const Case cases[] = {
        {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + " x" + std::to_string(c.rounds));
        EXPECT_EQ(Hex(Ours(c.password, c.salt, c.rounds)), c.hex);
    }
}

// The save files' key must not change: every shape of password and salt gives OpenSSL's bytes, around
// the edges of SHA-256's 64-byte block (a longer password is hashed into the key first; a salt of 56
// bytes or more takes the first round's message into a second block).
TEST(Pbkdf2HmacSha256, MatchesOpenSslAtEveryBlockEdge) {
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The space after \x80 also ends that escape.
    std::string binary("\0\x01\xff\x80 p\xc3\xa9", 8);
    for (const std::size_t passwordLength : {1u, 8u, 55u, 63u, 64u, 65u, 200u})
        for (const std::size_t saltLength : {0u, 37u, 55u, 56u, 60u, 64u, 130u})
            for (const int rounds : {1, 2, 3, 777}) {
                std::string password, salt;
                // Adding i makes each repeat of the 8 bytes differ from the one before: the zero
                // byte at i = 0 becomes 0x08 at i = 8. Mixed-up blocks therefore cannot give the
                // same key by chance of equal content.
                for (std::size_t i = 0; i < passwordLength; ++i)
                    password += static_cast<char>(binary[i % binary.size()] + static_cast<char>(i));
                for (std::size_t i = 0; i < saltLength; ++i) salt += static_cast<char>('a' + i % 26);
                SCOPED_TRACE("password " + std::to_string(passwordLength) + ", salt " +
                             std::to_string(saltLength) + ", rounds " + std::to_string(rounds));
                EXPECT_EQ(Hex(Ours(password, salt, rounds)), Hex(OpenSsl(password, salt, rounds)));
            }
}

TEST(Pbkdf2HmacSha256, RefusesFewerThanOneRound) {
    // Zero is the first count below the valid range, and -1 shows that a negative count is not
    // taken for a huge unsigned one.
    for (const int rounds : {0, -1}) {
        std::array<std::uint8_t, 32> key{};
        EXPECT_THROW(Pbkdf2HmacSha256("password", "salt", rounds, key), std::invalid_argument) << rounds;
    }
}

}  // namespace
}  // namespace engine::store
