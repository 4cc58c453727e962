/*
 * Checks how a user's settings file is laid over a file of defaults, where the type of each
 * default decides what the user may write. Each test writes both files into a temporary folder and
 * loads them through LoadError, which turns a SettingsError into its message. Loaded values are
 * then read back by path from the process-wide Settings, which the fixture empties after each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/device/Settings.h"
#include "support/TestEngine.h"

using engine::Settings;
using engine::SettingsError;

namespace {

// One default of each kind the tests need: whole number, fraction, truth value, text, list and
// null. Null sets no type, so a user may put anything there, such as the list of four numbers used
// below.
const char* kDefaults = R"({
  "dev": {"TargetFrameRate": 60, "Scale": 1.5, "UseSpreadsheetUpdater": false},
  "screen": {"safeArea": null},
  "save": {"password": "secret"},
  "sizes": [1, 2]
})";

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { std::ofstream(Defaults()) << kDefaults; }
    void TearDown() override { Settings::SetForTests(nlohmann::json::object()); }
    std::string Defaults() const { return dir_.Str() + "/defaults.json"; }
    std::string User(const std::string& text) const {
        const std::string path = dir_.Str() + "/user.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load opens it.
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    // The error's message, or empty when the load succeeded.
    std::string LoadError(const std::string& userText) {
        // Only SettingsError is caught; any other exception escapes and fails the test.
        try {
            Settings::Load(Defaults(), User(userText));
        } catch (const SettingsError& e) {
            return e.what();
        }
        return "";
    }

    testing_support::TempDir dir_;
};

TEST_F(SettingsTest, AWrongTypeIsAnErrorNamingTheSetting) {
    struct Case {
        const char* user;
        const char* names;
    };
    // The whole default 60 refuses both "60" and 60.5, and a truth value refuses 1. List items are
    // checked as well, with their index in the path.
    for (const Case& c :
         {Case{R"({"save": 5})", "/save must be an object, not a whole number"},
          Case{R"({"save": {"password": 5}})", "/save/password must be a text"},
          Case{R"({"save": {"password": null}})", "/save/password must be a text, not null"},
          Case{R"({"dev": {"TargetFrameRate": "60"}})", "/dev/TargetFrameRate must be a whole number"},
          Case{R"({"dev": {"TargetFrameRate": 60.5}})", "/dev/TargetFrameRate must be a whole number"},
          Case{R"({"dev": {"UseSpreadsheetUpdater": 1}})", "/dev/UseSpreadsheetUpdater must be true"},
          Case{R"({"sizes": [1, "x"]})", "/sizes/1 must be a whole number"},
          Case{R"({"sizes": {}})", "/sizes must be a list"}}) {
        const std::string error = LoadError(c.user);
        EXPECT_NE(error.find(c.names), std::string::npos) << c.user << " -> " << error;
        EXPECT_NE(error.find("user.json"), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, ValuesOfTheDefaultsTypesAndUnknownMembersAreTaken) {
    EXPECT_EQ(
        LoadError(
            R"({"save": {"password": "other"}, "dev": {"Scale": 2}, "screen": {"safeArea": [0, 0, 10, 10]},
                            "platform": {"database": 7}, "sizes": []})"),
        "");
    EXPECT_EQ(Settings::Get<std::string>("/save/password", ""), "other");
    // The default is 1.5, and the whole number 2 is accepted for it; the reverse, a fraction for a
    // whole number, is refused.
    EXPECT_EQ(Settings::Get<float>("/dev/Scale", 0.f), 2.f);
    // The user's "dev" names only Scale, so the frame rate must survive from the defaults: objects
    // are merged member by member.
    EXPECT_EQ(Settings::Get<int>("/dev/TargetFrameRate", 0), 60);
    EXPECT_EQ(Settings::Get<int>("/platform/database", 0), 7);
    EXPECT_EQ(Settings::Get<std::vector<float>>("/screen/safeArea", {}).size(), 4u);
}

TEST_F(SettingsTest, EveryJsonErrorNamesTheFileAndTheReason) {
    struct Case {
        // Owns its text because the nested case is built at run time; a plain pointer would
        // outlive the temporary string.
        std::string user;
        const char* says;
    };
    for (const Case& c :
         {Case{R"({"x": 1e999})", "not usable JSON"}, Case{"{\n\"x\": oops}", "user.json:2: not valid JSON"},
          Case{"[1]", "must hold a JSON object"},
          Case{std::string(100, '[') + std::string(100, ']'), "nested deeper than"}}) {
        const std::string error = LoadError(c.user);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.user << " -> " << error;
        EXPECT_NE(error.find("user.json"), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, DeepNestingUnderAMemberOfAnyTypeIsRefusedBeforeMerging) {
    // The default of safeArea is null, so no type check would stop this value. The depth limit has
    // to, before anything recursive walks 200000 levels and runs out of stack.
    const int depth = 200000;
    const std::string deep =
        R"({"screen": {"safeArea": )" + std::string(depth, '[') + std::string(depth, ']') + "}}";
    EXPECT_NE(LoadError(deep).find("nested deeper than"), std::string::npos);
}

}  // namespace
