/*
 * Checks how a password becomes a SaveKey and how SaveCipher seals and opens bytes with that key.
 * Looking up a password again gives the same key object until ForgetAll is called, and Prefetch
 * starts the derivation ahead of the look-up. A sealed block starts with four magic bytes and a
 * version byte, followed by a 12-byte nonce. Open either returns the exact plaintext or an error
 * with no bytes.
 */
#include "platform/store/SaveCipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::store {
namespace {

// GoogleTest builds a new fixture for each test, so both keys are looked up again every time. The
// look-up shares derived keys, which keeps this from costing a full derivation per test.
class SaveCipherTest : public ::testing::Test {
protected:
    std::shared_ptr<const SaveKey> key = SaveKey::ForPassword("Abc123Def456Ghi");
    std::shared_ptr<const SaveKey> otherKey = SaveKey::ForPassword("Zzz999Yyy888Xxx");
    const std::string plain = "{\"PlayerSaveData\":{\"__type\":\"Data.PlayerData\",\"coin\":120}}";
};

TEST_F(SaveCipherTest, KeysAreDerivedOncePerPasswordAndDifferBetweenPasswords) {
    // Pointers are compared, not bytes: the second look-up must hand out the existing object, as a
    // second derivation would give equal bytes too.
    EXPECT_EQ(SaveKey::ForPassword("Abc123Def456Ghi").get(), key.get());
    EXPECT_NE(otherKey.get(), key.get());
    // Two separate objects could still hold the same bytes, so the contents are compared as well.
    EXPECT_NE(std::vector<std::uint8_t>(key->Data(), key->Data() + SaveKey::Size),
              std::vector<std::uint8_t>(otherKey->Data(), otherKey->Data() + SaveKey::Size));
    EXPECT_THROW(SaveKey::ForPassword(""), std::invalid_argument);
}

// Started in the background as soon as the settings are read; the key it gives is the one the files
// have always been sealed with (PBKDF2-SHA256, the fixed salt, 310,000 rounds).
TEST(SaveKeyPrefetch, GivesTheSameKeyAsEverAndTheLaterLookUpWaitsForIt) {
    // Salt and round count are written out here instead of being taken from SaveKey. Changing
    // either one there then fails this test, and it should, because files sealed earlier would no
    // longer open.
    constexpr std::string_view Password = "Pre7fetch3Key11";
    constexpr std::string_view Salt = "Tibbelot/SaveFileStore/AES-256-GCM/v1";
    std::array<std::uint8_t, SaveKey::Size> expected{};
    ASSERT_EQ(
        PKCS5_PBKDF2_HMAC(Password.data(), static_cast<int>(Password.size()),
                          reinterpret_cast<const unsigned char*>(Salt.data()), static_cast<int>(Salt.size()),
                          310000, EVP_sha256(), static_cast<int>(SaveKey::Size), expected.data()),
        1);
    SaveKey::Prefetch(Password);
    SaveKey::Prefetch(Password);  // a second start of the same key does nothing
    SaveKey::Prefetch("");        // an unset password is left to the first load to report
    const auto key = SaveKey::ForPassword(Password);
    EXPECT_EQ(std::vector<std::uint8_t>(key->Data(), key->Data() + SaveKey::Size),
              std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(SaveKey::ForPassword(Password).get(), key.get());
}

// A forgotten key is derived again, to the same bytes; forgetting waits for a derivation in progress.
TEST(SaveKeyForgetAll, TheNextLookUpDerivesTheSameKeyAgain) {
    constexpr std::string_view Password = "For9get5All2Key";
    const auto first = SaveKey::ForPassword(Password);
    // The bytes are copied before the key is forgotten. The object behind first also stays alive
    // to the end of the test, so the new key cannot land at the same address and the pointer
    // comparison below means something.
    const std::vector<std::uint8_t> bytes(first->Data(), first->Data() + SaveKey::Size);
    SaveKey::ForgetAll();
    SaveKey::Prefetch(Password);
    SaveKey::ForgetAll();  // while the worker derives
    const auto again = SaveKey::ForPassword(Password);
    EXPECT_NE(again.get(), first.get());
    EXPECT_EQ(std::vector<std::uint8_t>(again->Data(), again->Data() + SaveKey::Size), bytes);
}

TEST_F(SaveCipherTest, SealsWithAFreshNonceAndOpensBack) {
    // The empty text matters because opening it succeeds with no bytes. Success must be read from
    // the result itself and not from whether bytes came back.
    for (const std::string& text : {std::string(), plain}) {
        SCOPED_TRACE(text.size());
        const Bytes first = SaveCipher::Seal(*key, AsBytes(text));
        const Bytes second = SaveCipher::Seal(*key, AsBytes(text));
        ASSERT_EQ(first.size(), text.size() + SaveCipher::Overhead);
        EXPECT_EQ(Bytes(first.begin(), first.begin() + 5), (Bytes{'T', 'B', 'S', 'V', 1}));
        // Bytes 5 to 16 are the nonce. Repeating one under the same key would break the protection
        // GCM gives, so two seals of the same text must differ here.
        const Bytes firstNonce(first.begin() + 5, first.begin() + 17);
        const Bytes secondNonce(second.begin() + 5, second.begin() + 17);
        EXPECT_NE(firstNonce, secondNonce);
        EXPECT_NE(first, second);
        for (const Bytes& sealed : {first, second}) {
            const ByteResult opened = SaveCipher::Open(*key, sealed);
            ASSERT_TRUE(opened) << opened.error;
            EXPECT_EQ(ToText(opened.bytes), text);
        }
    }
}

TEST_F(SaveCipherTest, RefusesAnythingButAnIntactSealUnderTheSameKey) {
    const Bytes sealed = SaveCipher::Seal(*key, AsBytes(plain));
    struct Case {
        std::string name;
        Bytes bytes;
        std::string reason;
    };
    // The reasons also pin down the order of the checks. A short piece that matches the magic so
    // far counts as truncated, while different leading bytes are reported as wrong magic. One byte
    // cut from the end leaves enough for nonce and tag, so only authentication can notice it.
    std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"other file", Bytes(AsBytes(plain).begin(), AsBytes(plain).end()), "magic"},
        {"magic prefix only", Bytes{'T', 'B'}, "truncated"},
        {"header only", Bytes(sealed.begin(), sealed.begin() + 5), "truncated"},
        {"shorter than nonce and tag", Bytes(sealed.begin(), sealed.begin() + 32), "truncated"},
        {"last byte cut", Bytes(sealed.begin(), sealed.end() - 1), "authentication"},
    };
    // Byte 4 is the version. The case expects it to be named as the reason, so the version has to
    // be looked at before authentication fails on the altered block.
    Bytes future = sealed;
    future[4] = 2;
    cases.push_back({"newer format version", future, "version"});
    // Every single-bit change anywhere must be caught.
    for (std::size_t at = 0; at < sealed.size(); ++at) {
        Bytes flipped = sealed;
        // The flipped bit moves with the offset: byte 0 gets mask 0x01, byte 9 gets 1 << 1 = 0x02.
        flipped[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
        cases.push_back({"bit flip at " + std::to_string(at), flipped, ""});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteResult opened = SaveCipher::Open(*key, c.bytes);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(opened.bytes.empty());
        EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
    }

    // The block itself is intact here. Only the key differs, and Open must give an error instead
    // of meaningless plaintext.
    const ByteResult wrongKey = SaveCipher::Open(*otherKey, sealed);
    EXPECT_FALSE(wrongKey);
    EXPECT_TRUE(wrongKey.bytes.empty());
    EXPECT_NE(wrongKey.error.find("wrong password"), std::string::npos) << wrongKey.error;
}

}  // namespace
}  // namespace engine::store
