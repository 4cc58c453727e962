/*
 * Covers the lazy loading of a singleton asset from a JSON file under the resource root. Each test
 * points that root at its own temporary directory and drops the cached instance, because both are
 * shared state that outlives a fixture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/data/tables/SingletonDataAsset.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

struct ShelfPath : Data::SingletonAttribute {
    ShelfPath() : SingletonAttribute("SO/Shelf Config") {}
};

struct ShelfConfig : Data::SingletonDataAsset<ShelfConfig, ShelfPath> {
    int slots = 0;
    // Static, so it counts across instances and has to be zeroed in SetUp.
    static inline int loads = 0;
    void FromJson(const nlohmann::ordered_json& json) {
        ++loads;
        slots = json.at("slots").get<int>();
    }
};

class SingletonDataAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root must be read before SetRoot replaces it, so that TearDown can put it back.
        root = engine::Resources::Root();
        engine::Resources::SetRoot(dir.Path());
        ShelfConfig::ResetInstance();
        ShelfConfig::loads = 0;
    }
    void TearDown() override {
        ShelfConfig::ResetInstance();
        engine::Resources::SetRoot(root);
    }
    std::filesystem::path root;
    TempDir dir;
};

TEST_F(SingletonDataAssetTest, LoadsOnceFromItsPath) {
    std::filesystem::create_directories(dir.Path() / "SO");
    std::ofstream(dir.Path() / "SO" / "Shelf Config.json") << R"({"slots": 4})";
    EXPECT_EQ(ShelfConfig::Instance().slots, 4);
    // Equal addresses show that the same object is returned, not an equal copy.
    EXPECT_EQ(&ShelfConfig::Instance(), &ShelfConfig::Instance());
    EXPECT_EQ(ShelfConfig::loads, 1);
}

TEST_F(SingletonDataAssetTest, AMissingAssetThrowsAndIsTriedAgainLater) {
    try {
        ShelfConfig::Instance();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not find any singleton scriptable object instance in the resource.");
    }
    // The failed load must leave nothing cached, or the second Instance() call would not look for
    // the file written below.
    EXPECT_FALSE(ShelfConfig::HasInstance());
    std::filesystem::create_directories(dir.Path() / "SO");
    std::ofstream(dir.Path() / "SO" / "Shelf Config.json") << R"({"slots": 2})";
    EXPECT_EQ(ShelfConfig::Instance().slots, 2);
}

}  // namespace
