#pragma once
// A keyed store of objects fetched from afar. Each object is fetched once however many parties ask for
// it meanwhile; all of them wait for the same fetch. Recent objects stay in a small memory cache, and a
// hit is answered at once, inside the request. A concrete store says how objects are fetched.
//
// Requests, withdrawals and results may come from any thread: one lock guards the request map and the
// memory cache. Waiters are called with the lock released, so a waiter may ask for other objects.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DelayedAction.h"
#include "LRUCache.h"
#include "platform/foundation/NamedException.h"

template <class Object>
class ReusableRemoteObjectStore : public std::enable_shared_from_this<ReusableRemoteObjectStore<Object>> {
public:
    using ObjectPtr = std::shared_ptr<Object>;
    // Told with the object (none when the fetch gave none) and its key.
    using ObjectAction = TargetAction<const ObjectPtr&, const std::string&>;

    explicit ReusableRemoteObjectStore(int cacheSize) : cache_(cacheSize) {}
    virtual ~ReusableRemoteObjectStore() = default;
    ReusableRemoteObjectStore(const ReusableRemoteObjectStore&) = delete;
    ReusableRemoteObjectStore& operator=(const ReusableRemoteObjectStore&) = delete;

    // An empty key is no request: nobody is called and nothing is fetched.
    void getObjectWithKey(const std::string& key, const ObjectAction& selector) {
        if (key.empty()) return;
        getObjectsWithKeys({key}, selector);
    }

    void getObjectsWithKeys(const std::vector<std::string>& keys, const ObjectAction& selector) {
        std::vector<std::string> keysToFetch;
        for (const std::string& key : keys) {
            if (key.empty()) continue;
            std::unique_lock lock(storeLock_);
            if (ObjectPtr cached = getObjectFromCacheWithKey(key)) {
                lock.unlock();
                selector(cached, key);
                continue;
            }
            auto [waiting, isNew] = requests_.try_emplace(key);
            waiting->second.emplace_back(selector);
            if (isNew) keysToFetch.push_back(key);
        }
        fetchRemoteObjectsForKeys(keysToFetch);
    }

    // Withdraws the target's waits for every key. The keys stay in the request map: their fetches are
    // still under way, and later requests join them.
    void cancelDelayedActionOnTarget(const void* target) {
        std::lock_guard lock(storeLock_);
        for (auto& [key, waits] : requests_) {
            std::erase_if(waits, [target](const Wait& wait) { return wait.isTarget(target); });
        }
    }
    template <class T>
    void cancelDelayedActionOnTarget(const T* target) {
        cancelDelayedActionOnTarget(identityOf(target));
    }

    // The result of a fetch (none when it gave no object): every waiter of the key is told.
    virtual void cacheObject(const ObjectPtr& object, const std::string& key) {
        std::vector<Wait> waits;
        {
            std::lock_guard lock(storeLock_);
            const auto found = requests_.find(key);
            // A result that nobody asked for (its requests were purged) is not worth a place in memory.
            if (found == requests_.end()) return;
            waits = std::move(found->second);
            requests_.erase(found);
            if (object) cache_.saveObject(object, key);
        }
        for (const Wait& wait : waits) wait.selector()(object, key);
    }

    void cacheObjects(const std::map<std::string, ObjectPtr>& objects) {
        for (const auto& [key, object] : objects) cacheObject(object, key);
    }

    void purgeCache() {
        std::lock_guard lock(storeLock_);
        cache_.resetCache();
    }

    // Forgets every fetch under way and its waiters, without calling them.
    void purgeRequests() {
        std::lock_guard lock(storeLock_);
        requests_.clear();
    }

    bool isBeingFetched(const std::string& key) const {
        std::lock_guard lock(storeLock_);
        return requests_.contains(key);
    }

protected:
    // Starts fetching these keys (the list may be empty); each result comes back through `cacheObject`.
    virtual void fetchRemoteObjectsForKeys(const std::vector<std::string>& keys) {
        (void)keys;
        throw NamedException::methodNotDefined();
    }

    // Asked with the store's lock held; it may use the memory cache, and must not call into the store.
    virtual ObjectPtr getObjectFromCacheWithKey(const std::string& key) {
        return cache_.getObjectForKey(key);
    }

    // The memory cache, for the store's lock holder.
    LRUCache<Object>& memoryCacheLocked() { return cache_; }

private:
    using Wait = DelayedAction<const ObjectPtr&, const std::string&>;

    LRUCache<Object> cache_;
    mutable std::mutex storeLock_;
    std::map<std::string, std::vector<Wait>> requests_;
};
