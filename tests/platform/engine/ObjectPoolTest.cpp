/*
 * Checks when a pool creates, reuses, refuses and destroys objects, and how its counts follow. The
 * fixture's callbacks write each action to a log, which tests compare with an exact order.
 * CountAll is the sum of the objects handed out and those kept for reuse, so it falls when the
 * pool destroys one.
 */
#include "platform/engine/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::ObjectPool;

namespace {

struct Item {
    int id;
    bool active = false;
};

// A pool of heap items that records every action, so a test can see what ran and on what.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so a pool must not outlive it. The tests keep theirs as a
    // local variable.
    ObjectPool<Item*> MakePool(int maxSize = 10000, bool collectionCheck = true) {
        return ObjectPool<Item*>(
            [this] {
                // The size is read before the item is added, so ids count up from 0 in order of
                // creation.
                owned.push_back(std::make_unique<Item>(Item{static_cast<int>(owned.size())}));
                log.push_back("create " + std::to_string(owned.back()->id));
                return owned.back().get();
            },
            [this](Item*& i) {
                i->active = true;
                log.push_back("get " + std::to_string(i->id));
            },
            [this](Item*& i) {
                i->active = false;
                log.push_back("release " + std::to_string(i->id));
            },
            [this](Item*& i) { log.push_back("destroy " + std::to_string(i->id)); }, collectionCheck, 2,
            maxSize);
    }

    // Owns the items, while the pool holds plain pointers. The destroy callback only logs, so a
    // destroyed item stays valid until the fixture goes away. Growth of the vector does not move
    // the items.
    std::vector<std::unique_ptr<Item>> owned;
    std::vector<std::string> log;
};

TEST_F(ObjectPoolTest, GetReusesReleasedObjectsBeforeCreatingNewOnes) {
    auto pool = MakePool();
    Item* a = pool.Get();
    Item* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 2);
    pool.Release(a);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(pool.CountInactive(), 1);
    // The only free object is a, so nothing is created and CountAll stays at 2.
    EXPECT_EQ(pool.Get(), a);  // the released one comes back
    EXPECT_TRUE(a->active);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"create 0", "get 0", "create 1", "get 1", "release 0", "get 0"}));
}

TEST_F(ObjectPoolTest, DoubleReleaseIsRefusedBeforeAnyActionRuns) {
    auto pool = MakePool();
    Item* a = pool.Get();
    pool.Release(a);
    log.clear();
    try {
        pool.Release(a);
        FAIL() << "a second release was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Trying to release an object that has already been released to the pool.");
    }
    // The check comes before the release callback: nothing was logged, and the object is still
    // kept just once.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pool.CountInactive(), 1);
    // The pool still hands it out once only.
    EXPECT_EQ(pool.Get(), a);
    // The Get before this one took the only kept object, so this one has to create another.
    EXPECT_NE(pool.Get(), a);
}

TEST_F(ObjectPoolTest, WithoutCollectionCheckADoubleReleaseIsNotDetected) {
    auto pool = MakePool(10000, false);
    Item* a = pool.Get();
    pool.Release(a);
    EXPECT_NO_THROW(pool.Release(a));
}

TEST_F(ObjectPoolTest, ReleasesBeyondMaxSizeDestroyTheExtras) {
    auto pool = MakePool(2);
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    log.clear();
    // Two kept objects already fill the pool. The third still gets its release callback, then is
    // destroyed and no longer counted, so CountAll drops from 3 to 2.
    pool.Release(c);
    EXPECT_EQ(log, (std::vector<std::string>{"release 2", "destroy 2"}));
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 0);
}

TEST_F(ObjectPoolTest, ClearDestroysKeptObjectsAndLetsActiveOnesComeBack) {
    auto pool = MakePool();
    Item* a = pool.Get();
    Item* b = pool.Get();
    pool.Release(a);
    log.clear();
    pool.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 0"}));
    EXPECT_EQ(pool.CountInactive(), 0);
    // Clear touches only the kept object a. The one still handed out, b, stays counted and can be
    // released later.
    EXPECT_EQ(pool.CountActive(), 1);
    pool.Release(b);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountAll(), 1);
}

TEST(ObjectPoolArguments, RejectsAMissingCreateFunctionAndANonPositiveMaxSize) {
    EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
    // The create function is valid here, so the last argument, a maximum size of 0, is what gets
    // refused.
    EXPECT_THROW(ObjectPool<int>([] { return 1; }, nullptr, nullptr, nullptr, true, 10, 0),
                 std::invalid_argument);
}

}  // namespace
