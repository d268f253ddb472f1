/*
 * Checks which entries a fixed-size cache keeps when it is full, shrunk or reset. Both saving and
 * looking up count as a use, so the order of calls in each test decides which key is dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LRUCache.h"

namespace {

using Cache = LRUCache<std::string>;

std::shared_ptr<std::string> value(const char* text) {
    return std::make_shared<std::string>(text);
}

// Each successful lookup is itself a use and changes what would be dropped next, so call this
// after the last save or resize.
std::vector<std::string> cachedKeys(Cache& cache, const std::vector<std::string>& candidates) {
    std::vector<std::string> found;
    for (const auto& key : candidates) {
        if (cache.getObjectForKey(key)) found.push_back(key);
    }
    return found;
}

TEST(LRUCache, LetsGoOfTheEntryUsedLeastRecently) {
    Cache cache(2);
    cache.saveObject(value("a"), "A");
    cache.saveObject(value("b"), "B");
    // Makes B the oldest entry, so saving C into the two places drops B and not A.
    ASSERT_TRUE(cache.getObjectForKey("A"));
    cache.saveObject(value("c"), "C");

    EXPECT_EQ(cachedKeys(cache, {"A", "B", "C"}), (std::vector<std::string>{"A", "C"}));
}

// The second save of A leaves "first" in place but renews its use. B is then the oldest and makes
// room for C.
TEST(LRUCache, SavingACachedKeyKeepsTheOldObjectAndCountsAsAUse) {
    Cache cache(2);
    cache.saveObject(value("first"), "A");
    cache.saveObject(value("b"), "B");
    cache.saveObject(value("second"), "A");
    cache.saveObject(value("c"), "C");

    EXPECT_EQ(*cache.getObjectForKey("A"), "first");
    EXPECT_FALSE(cache.getObjectForKey("B"));
}

TEST(LRUCache, CachesNothingWithoutCapacityNorWithoutAnObject) {
    Cache none(0);
    none.saveObject(value("a"), "A");
    EXPECT_FALSE(none.getObjectForKey("A"));

    Cache cache(3);
    cache.saveObject(nullptr, "B");
    EXPECT_FALSE(cache.getObjectForKey("B"));
    EXPECT_FALSE(cache.getObjectForKey(""));
    EXPECT_EQ(cache.size(), 0u);
}

// After the lookup the order from oldest to newest is B, C, A. Sizes 0 and -4 change nothing, and
// shrinking from 3 to 2 drops B.
TEST(LRUCache, ShrinkingKeepsTheMostRecentAndIgnoresNonPositiveSizes) {
    Cache cache(3);
    cache.saveObject(value("a"), "A");
    cache.saveObject(value("b"), "B");
    cache.saveObject(value("c"), "C");
    cache.getObjectForKey("A");

    cache.changeCacheSizeTo(0);
    cache.changeCacheSizeTo(-4);
    EXPECT_EQ(cache.cacheSize(), 3);

    cache.changeCacheSizeTo(2);
    EXPECT_EQ(cache.cacheSize(), 2);
    EXPECT_EQ(cachedKeys(cache, {"A", "B", "C"}), (std::vector<std::string>{"A", "C"}));
}

TEST(LRUCache, ResetEmptiesTheCacheAndItStillWorksAfterwards) {
    Cache cache(1);
    cache.saveObject(value("a"), "A");
    cache.resetCache();
    EXPECT_FALSE(cache.getObjectForKey("A"));
    cache.saveObject(value("b"), "B");
    EXPECT_EQ(*cache.getObjectForKey("B"), "b");
}

}  // namespace
