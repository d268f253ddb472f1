#pragma once
// A small memory cache that, when full, lets go of the entry used least recently. Every save and every
// hit takes a fresh stamp from one counter, so no two entries share a stamp and the oldest is always
// one entry.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

// One entry of the cache: the object and the stamp of its last use.
template <class Object>
struct CachedItem {
    int32_t count = 0;
    std::shared_ptr<Object> item;
};

template <class Object>
class LRUCache {
public:
    // A capacity of 0 caches nothing.
    explicit LRUCache(int32_t capacity) : cacheSize_(capacity) {}

    // None for an empty key or a key not cached; a hit counts as a use.
    std::shared_ptr<Object> getObjectForKey(const std::string& key) {
        if (key.empty()) return nullptr;
        const auto found = cache_.find(key);
        if (found == cache_.end()) return nullptr;
        found->second.count = currentCount_++;
        return found->second.item;
    }

    // A key already cached keeps its object and only counts as a use.
    void saveObject(std::shared_ptr<Object> object, const std::string& key) {
        if (cacheSize_ == 0 || getObjectForKey(key) || !object) return;
        if (static_cast<int32_t>(cache_.size()) >= cacheSize_) removeLeastRecentlyUsed();
        cache_[key] = CachedItem<Object>{currentCount_++, std::move(object)};
    }

    void removeLeastRecentlyUsed() {
        auto oldest = cache_.end();
        for (auto entry = cache_.begin(); entry != cache_.end(); ++entry) {
            if (oldest == cache_.end() || entry->second.count < oldest->second.count) oldest = entry;
        }
        if (oldest != cache_.end()) cache_.erase(oldest);
    }

    void changeCacheSizeTo(int32_t capacity) {
        if (capacity <= 0) return;
        while (static_cast<int32_t>(cache_.size()) > capacity) removeLeastRecentlyUsed();
        cacheSize_ = capacity;
    }

    void resetCache() {
        cache_.clear();
        currentCount_ = 0;
    }

    int32_t cacheSize() const { return cacheSize_; }
    size_t size() const { return cache_.size(); }

private:
    int32_t cacheSize_;
    int32_t currentCount_ = 0;
    std::map<std::string, CachedItem<Object>> cache_;
};
