/*
 * Checks the keyed store of shared objects without any network: a derived store only notes the
 * keys it is asked to fetch, and the test plays the arriving result by calling cacheObject. A
 * request is answered from memory inside the call, joins a fetch under way, or starts a new one.
 * The list of fetched keys shows which of these happened, and each viewer's list shows what it was
 * told. The last test repeats requests, withdrawals and deliveries from several threads at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ReusableRemoteObjectStore.h"
#include "platform/foundation/NamedException.h"

namespace {

using Text = std::string;
using TextPtr = std::shared_ptr<Text>;

// A store whose fetches wait until the test delivers their results.
class ManualStore : public ReusableRemoteObjectStore<Text> {
public:
    using ReusableRemoteObjectStore::ReusableRemoteObjectStore;

    // Returns a copy made under the lock, so the caller's list does not change while other threads
    // go on asking.
    std::vector<std::string> fetched() const {
        std::lock_guard lock(mutex_);
        return fetched_;
    }

protected:
    // Returns without any result, which leaves the keys under way until the test calls
    // cacheObject. It runs on the thread that asked, so in the threaded test several calls may
    // overlap.
    void fetchRemoteObjectsForKeys(const std::vector<std::string>& keys) override {
        std::lock_guard lock(mutex_);
        fetched_.insert(fetched_.end(), keys.begin(), keys.end());
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> fetched_;
};

// A party that waits for objects and notes what it was told.
struct Viewer {
    std::vector<std::pair<std::string, std::string>> told;  // key, object ("none" for none)
    void setObject(const TextPtr& object, const std::string& key) {
        // A null object is noted as a word of its own, so being told of a failure differs from not
        // being told at all.
        told.emplace_back(key, object ? *object : "none");
    }
};

using Told = std::vector<std::pair<std::string, std::string>>;

class ReusableRemoteObjectStoreTest : public ::testing::Test {
protected:
    // Each call makes a new action, but the viewer is the target of all of them, so one withdrawal
    // by its address covers every wait it has.
    ManualStore::ObjectAction waitOf(const std::shared_ptr<Viewer>& viewer) {
        return ManualStore::ObjectAction::make(viewer, &Viewer::setObject);
    }

    std::shared_ptr<ManualStore> store = std::make_shared<ManualStore>(4);
    std::shared_ptr<Viewer> first = std::make_shared<Viewer>();
    std::shared_ptr<Viewer> second = std::make_shared<Viewer>();
};

TEST_F(ReusableRemoteObjectStoreTest, FetchesOnceForEveryoneWaitingAndAnswersLaterRequestsAtOnce) {
    store->getObjectWithKey("a", waitOf(first));
    store->getObjectWithKey("a", waitOf(second));
    EXPECT_EQ(store->fetched(), std::vector<std::string>{"a"});
    // Nothing is told until the result is delivered; asking alone gives no interim answer.
    EXPECT_TRUE(first->told.empty());

    store->cacheObject(std::make_shared<Text>("picture"), "a");
    EXPECT_EQ(first->told, (Told{{"a", "picture"}}));
    EXPECT_EQ(second->told, (Told{{"a", "picture"}}));

    auto third = std::make_shared<Viewer>();
    // The object is in memory by now, so the third viewer is answered inside the call and the
    // fetch count stays at one.
    store->getObjectWithKey("a", waitOf(third));
    EXPECT_EQ(third->told, (Told{{"a", "picture"}}));
    EXPECT_EQ(store->fetched().size(), 1u);
}

TEST_F(ReusableRemoteObjectStoreTest, IgnoresEmptyKeys) {
    store->getObjectWithKey("", waitOf(first));
    // Empty keys are dropped one by one; the "b" between them is still fetched.
    store->getObjectsWithKeys({"", "b", ""}, waitOf(first));
    EXPECT_EQ(store->fetched(), std::vector<std::string>{"b"});
    // An empty key gets no answer at all, not even a null one.
    EXPECT_TRUE(first->told.empty());
}

TEST_F(ReusableRemoteObjectStoreTest, AWithdrawnWaitIsNotCalledButTheObjectIsStillCached) {
    store->getObjectWithKey("a", waitOf(first));
    // The same viewer waits twice for one key, and the single withdrawal below has to remove both
    // waits.
    store->getObjectWithKey("a", waitOf(first));
    store->getObjectWithKey("a", waitOf(second));
    store->cancelDelayedActionOnTarget(first.get());

    // The fetch is still under way, so a new request joins it rather than fetching again.
    auto late = std::make_shared<Viewer>();
    store->getObjectWithKey("a", waitOf(late));
    EXPECT_EQ(store->fetched().size(), 1u);

    store->cacheObject(std::make_shared<Text>("picture"), "a");
    EXPECT_TRUE(first->told.empty());
    EXPECT_EQ(second->told, (Told{{"a", "picture"}}));
    EXPECT_EQ(late->told, (Told{{"a", "picture"}}));

    // A withdrawal covers only the waits that exist at that moment; the same viewer can ask again
    // and is answered from memory.
    store->getObjectWithKey("a", waitOf(first));
    EXPECT_EQ(first->told, (Told{{"a", "picture"}}));
}

TEST_F(ReusableRemoteObjectStoreTest, AWaiterThatHasGoneIsNotCalled) {
    store->getObjectWithKey("a", waitOf(first));
    // The wait does not keep its viewer alive. Delivery has to pass over the one that has gone and
    // still reach the one behind it.
    first.reset();
    store->getObjectWithKey("a", waitOf(second));
    store->cacheObject(std::make_shared<Text>("picture"), "a");
    EXPECT_EQ(second->told, (Told{{"a", "picture"}}));
}

TEST_F(ReusableRemoteObjectStoreTest, AFetchThatGaveNothingIsToldAndFetchedAgainNextTime) {
    store->getObjectWithKey("a", waitOf(first));
    // A null result ends the fetch: the viewer is told, the key is no longer under way, and
    // nothing is kept for later.
    store->cacheObject(nullptr, "a");
    EXPECT_EQ(first->told, (Told{{"a", "none"}}));

    store->getObjectWithKey("a", waitOf(first));
    EXPECT_EQ(store->fetched(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(ReusableRemoteObjectStoreTest, PurgedRequestsAreNeverAnsweredAndTheirLateResultsNotCached) {
    store->getObjectWithKey("a", waitOf(first));
    store->purgeRequests();
    // The result arrives after its request was dropped. It must be neither told nor kept, and the
    // second fetch below shows that it was not kept.
    store->cacheObject(std::make_shared<Text>("picture"), "a");
    EXPECT_TRUE(first->told.empty());

    store->getObjectWithKey("a", waitOf(first));
    EXPECT_EQ(store->fetched(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(ReusableRemoteObjectStoreTest, PurgingTheCacheMakesTheNextRequestFetch) {
    store->getObjectWithKey("a", waitOf(first));
    store->cacheObject(std::make_shared<Text>("picture"), "a");
    store->purgeCache();
    // The first request was completed, so only the purged memory can make this one fetch again.
    store->getObjectWithKey("a", waitOf(first));
    EXPECT_EQ(store->fetched(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(ReusableRemoteObjectStoreTest, WithoutMemoryEveryRequestFetches) {
    auto forgetful = std::make_shared<ManualStore>(0);
    forgetful->getObjectWithKey("a", waitOf(first));
    forgetful->cacheObject(std::make_shared<Text>("picture"), "a");
    forgetful->getObjectWithKey("a", waitOf(first));
    EXPECT_EQ(forgetful->fetched(), (std::vector<std::string>{"a", "a"}));
    // Having no memory does not affect those already waiting: the first request was answered on
    // delivery, and the second is still waiting here.
    EXPECT_EQ(first->told, (Told{{"a", "picture"}}));
}

// A waiter that asks for the next object and withdraws itself from inside its own callback.
struct Chainer {
    std::shared_ptr<ManualStore> store;
    // Making an action needs a shared pointer, which a plain this cannot give. The link is weak
    // because a strong one would keep the object alive for good.
    std::weak_ptr<Chainer> self;
    std::vector<std::string> told;
    void setObject(const TextPtr&, const std::string& key) {
        told.push_back(key);
        // Withdrawing comes before the next request; the other way round it would also cancel a
        // new wait for "b". Both calls go back into the store while it is delivering, so it must
        // not hold a non-recursive lock during a callback.
        store->cancelDelayedActionOnTarget(this);
        if (key == "a")
            store->getObjectWithKey("b", ManualStore::ObjectAction::make(self.lock(), &Chainer::setObject));
    }
};

TEST_F(ReusableRemoteObjectStoreTest, AWaiterMayRequestAndWithdrawFromInsideItsCallback) {
    auto chainer = std::make_shared<Chainer>();
    chainer->store = store;
    chainer->self = chainer;
    store->getObjectWithKey("b", waitOf(first));
    // With "b" in memory beforehand, the request made inside the callback is answered at once, by
    // a callback nested in the first.
    store->cacheObject(std::make_shared<Text>("b"), "b");

    store->getObjectWithKey("a", ManualStore::ObjectAction::make(chainer, &Chainer::setObject));
    // Delivering "a" notes "a", withdraws, and asks for "b"; the nested callback notes "b". Both
    // are on the list before this call returns.
    store->cacheObject(std::make_shared<Text>("a"), "a");
    EXPECT_EQ(chainer->told, (std::vector<std::string>{"a", "b"}));
}

TEST(ReusableRemoteObjectStore, WithoutAFetchHookRaisesOnTheFirstMiss) {
    // The base class is used directly, without its fetch hook overridden. The first key not in
    // memory calls that hook, and its exception reaches the caller of getObjectWithKey.
    auto store = std::make_shared<ReusableRemoteObjectStore<Text>>(1);
    auto viewer = std::make_shared<Viewer>();
    try {
        store->getObjectWithKey(
            "a", ReusableRemoteObjectStore<Text>::ObjectAction::make(viewer, &Viewer::setObject));
        FAIL() << "expected an exception";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), kMethodNotDefinedException);
        EXPECT_EQ(e.reason(), kMethodNotDefinedReason);
    }
}

TEST_F(ReusableRemoteObjectStoreTest, RequestsWithdrawalsAndResultsFromManyThreadsMeetEveryWaiterOnce) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 50;
    std::vector<std::shared_ptr<Viewer>> viewers;
    // Mutexes cannot be moved, so the list gets its full length at once.
    std::vector<std::mutex> viewerLocks(kThreads);
    // All viewers are in place before the first thread starts, since the threads read this list
    // without a lock.
    for (int t = 0; t < kThreads; ++t) viewers.push_back(std::make_shared<Viewer>());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto action = ManualStore::ObjectAction::forTarget(
                viewers[t], std::function<void(const TextPtr&, const std::string&)>(
                                [&, t](const TextPtr& object, const std::string& key) {
                                    // Two deliverers may call the same viewer at the same time,
                                    // and Viewer has no lock of its own.
                                    std::lock_guard lock(viewerLocks[t]);
                                    viewers[t]->setObject(object, key);
                                }));
            for (int k = 0; k < kKeys; ++k) store->getObjectWithKey(std::to_string(k), action);
        });
    }
    // The last viewer withdraws while it still asks, so it may be told of any number of its keys.
    threads.emplace_back([&] {
        for (int k = 0; k < kKeys; ++k) store->cancelDelayedActionOnTarget(viewers.back().get());
    });
    // Every request must be in before the first delivery. Otherwise a key could be delivered,
    // pushed out of the small memory and fetched again, and the count of 50 would not hold.
    for (auto& thread : threads) thread.join();
    std::vector<std::thread> deliverers;
    for (int half = 0; half < 2; ++half) {
        deliverers.emplace_back([&, half] {
            // One thread delivers keys 0, 2, up to 48, the other 1, 3, up to 49, so no key is
            // delivered twice.
            for (int k = half; k < kKeys; k += 2)
                store->cacheObject(std::make_shared<Text>("x"), std::to_string(k));
        });
    }
    for (auto& thread : deliverers) thread.join();

    // Four threads make 200 requests but only 50 fetches. Withdrawing a viewer does not end the
    // fetch it started.
    EXPECT_EQ(store->fetched().size(), static_cast<size_t>(kKeys));
    // The bound leaves out the last viewer, the one that withdraws; the other three must be told
    // of each key exactly once.
    for (int t = 0; t + 1 < kThreads; ++t) EXPECT_EQ(viewers[t]->told.size(), static_cast<size_t>(kKeys));
    EXPECT_LE(viewers.back()->told.size(), static_cast<size_t>(kKeys));
}

}  // namespace
