/*
 * Runs Resources against a throwaway folder tree. SetUp builds the tree and points the resource
 * root at its assets folder, the tests look files up by path, and TearDown puts the earlier root
 * back before deleting the tree. The root is static state shared with other tests, so it has to be
 * restored. The cases cover guessed extensions, paths that leave the root and JSON that cannot be
 * read.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tibbelot-resources-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer, and pattern holds the real folder afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        previousRoot_ = Resources::Root();
        Resources::SetRoot(base_ / "assets");
        Write("assets/data/foods.json", R"({"apple": 3})");
        Write("assets/texts/readme.txt", "hello");
        Write("assets/texts/readme.json", R"("the json one")");
        Write("assets/plain", "no extension");
        Write("assets/data/broken.json", "{\n  \"a\": 1,\n  \"b\": ,\n}\n");
        // Well-formed JSON, but the number is beyond the range of a double, so it fails for
        // another reason than broken.json does.
        Write("assets/data/huge.json", "{\"a\": 1e999}");
        // Lies beside the assets root, so only a path that climbs out can reach it.
        Write("secret.txt", "outside");
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        fs::remove_all(base_);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((base_ / rel).parent_path());
        std::ofstream(base_ / rel, std::ios::binary) << text;
    }

    fs::path base_;
    fs::path previousRoot_;
};

TEST_F(ResourcesTest, PathsWithoutExtensionTryJsonThenTxt) {
    ScopedLogCapture log;
    // readme exists with both extensions and the bare name must give the JSON one. The path with
    // ".." is accepted because it still ends inside the root.
    const std::pair<const char*, const char*> cases[] = {
        {"data/foods", R"({"apple": 3})"},
        {"data/foods.json", R"({"apple": 3})"},
        {"texts/readme", R"("the json one")"},
        {"texts/readme.txt", "hello"},
        {"plain", "no extension"},
        {"data/../plain", "no extension"},
    };
    for (const auto& [path, text] : cases) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Resources::Exists(path));
        EXPECT_EQ(Resources::LoadText(path), std::optional<std::string>(text));
    }
    EXPECT_FALSE(Resources::Exists("data/missing"));
    EXPECT_FALSE(Resources::LoadText("data/missing").has_value());
    EXPECT_FALSE(Resources::LoadText("data").has_value());  // a folder is not a resource
    EXPECT_EQ(Resources::LoadJson("data/foods")->at("apple"), 3);
    EXPECT_EQ(Resources::FullPath("data/foods.json"), base_ / "assets/data/foods.json");
    EXPECT_TRUE(log.Entries().empty());  // missing is not an error of ours
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefusedAndLogged) {
    // "../secret" would reach the file only once .txt is added, so the refusal must cover guessed
    // extensions too.
    const std::string paths[] = {"../secret.txt", "../secret", "data/../../secret.txt", "/etc/hostname",
                                 (base_ / "secret.txt").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ScopedLogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::LoadJson(path).has_value());
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_FALSE(Resources::FullPath(path).has_value());
        // One error for each of the four calls; a new capture per path keeps the counts apart.
        EXPECT_EQ(log.Count(LogType::Error), 4u);
    }
}

TEST_F(ResourcesTest, JsonErrorsNameTheFile) {
    // The value is missing on the third line of broken.json, hence ":3:" in the expected text.
    for (auto [path, says] :
         {std::pair{"data/broken", "broken.json:3:"}, std::pair{"data/huge", "huge.json"}}) {
        try {
            Resources::LoadJson(path);
            ADD_FAILURE() << path << ": no exception";
        } catch (const nlohmann::json::exception& e) {
            ADD_FAILURE() << path << ": the reader's own exception escaped: " << e.what();
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(says), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace engine
