/*
 * Loads a server list of categories in one remote call and keeps its records in a map from
 * category key to records. A load request is answered at once from loaded data or queued; the
 * first queued request starts the call and later ones join it. The answer ends in
 * `packageResponseWithCode` or `failedLoading`, which take the whole queue under the lock and call
 * it after unlocking. One non-recursive mutex guards data, flags and queue, so methods that hold
 * it count through `getNumObjectsInCategoryUnsafe` rather than the public getter.
 */
#include "AbstractRemoteCollectionWithCategories.h"

#include <algorithm>

#include "Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"

namespace {

NamedException undefined(const char* method) {
    return NamedException(kMethodNotDefinedException,
                          std::string("Error, attempting to call an undefined method ") + method + ".");
}

}  // namespace

AbstractRemoteCollectionWithCategories::AbstractRemoteCollectionWithCategories() = default;
AbstractRemoteCollectionWithCategories::~AbstractRemoteCollectionWithCategories() = default;

std::map<std::string, std::string> AbstractRemoteCollectionWithCategories::getKeyMap() const {
    throw undefined("getCategoryKeys");
}

std::vector<std::string> AbstractRemoteCollectionWithCategories::getCategoryKeys() const {
    std::vector<std::string> keys;
    // `std::map` iterates in key order, so the categories come out sorted by key, not by display
    // name.
    for (const auto& [key, name] : getKeyMap()) keys.push_back(key);
    return keys;
}

std::string AbstractRemoteCollectionWithCategories::getPrettyNameForKey(const std::string& key) const {
    const auto map = getKeyMap();
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

void AbstractRemoteCollectionWithCategories::loadItemsWithTarget(const LoadedAction& finishedSelector,
                                                                 const FailedAction& failedSelector,
                                                                 bool forceReload) {
    std::unique_lock lock(loadingLock_);
    if (hasDataLoaded_ && !forceReload) {
        lock.unlock();
        finishedSelector(*this);
        return;
    }
    // Clearing the flag makes callers that arrive during the reload queue for the new data instead
    // of getting the old records at once.
    if (forceReload) hasDataLoaded_ = false;
    delayedActions_.emplace_back(finishedSelector, failedSelector);
    // The wait is queued before this test, so a request made during a load, even a forced one, is
    // served by that load's answer and starts no second call.
    if (isLoading_) return;
    isLoading_ = true;
    lock.unlock();
    // Called with the lock released: a remote call that answers at once comes straight back in.
    auto self = shared_from_this();
    callRemoteLoadingMethodWithTarget(
        ResponseAction::make(self, &AbstractRemoteCollectionWithCategories::packageResponseWithCode),
        FailedAction::make(self, &AbstractRemoteCollectionWithCategories::failedLoading));
}

bool AbstractRemoteCollectionWithCategories::hasDataLoaded() const {
    std::lock_guard guard(loadingLock_);
    return hasDataLoaded_;
}

std::shared_ptr<const Json> AbstractRemoteCollectionWithCategories::extraData() const {
    std::lock_guard guard(loadingLock_);
    return extraData_;
}

void AbstractRemoteCollectionWithCategories::reset() {
    std::lock_guard guard(loadingLock_);
    hasDataLoaded_ = false;
}

int AbstractRemoteCollectionWithCategories::getNumObjectsInCategory(const std::string& key) const {
    std::lock_guard guard(loadingLock_);
    return getNumObjectsInCategoryUnsafe(key);
}

int AbstractRemoteCollectionWithCategories::getNumObjectsInCategoryUnsafe(const std::string& key) const {
    // Stale data count as 0 here, although `getObjectsInCategory` still returns the records kept
    // in `data_`.
    if (!hasDataLoaded_ || !data_) return 0;
    const auto found = data_->find(key);
    return found == data_->end() ? 0 : static_cast<int>(found->second.size());
}

int AbstractRemoteCollectionWithCategories::getTotalObjects() const {
    // The keys come from a virtual method, so they are read before the lock is taken; an override
    // that used the list's locking getters would otherwise deadlock.
    const auto keys = getCategoryKeys();
    std::lock_guard guard(loadingLock_);
    int total = 0;
    for (const auto& key : keys) total += getNumObjectsInCategoryUnsafe(key);
    return total;
}

std::vector<RemoteObject> AbstractRemoteCollectionWithCategories::getObjectsInCategory(
    const std::string& key) const {
    std::lock_guard guard(loadingLock_);
    if (!data_) return {};
    const auto found = data_->find(key);
    return found == data_->end() ? std::vector<RemoteObject>() : found->second;
}

RemoteObject AbstractRemoteCollectionWithCategories::getObjectWithCategory(const std::string& key,
                                                                           int index) const {
    std::lock_guard guard(loadingLock_);
    // The count check also covers the lookup below: an unknown key counts 0, so index 0 already
    // gives null and `at` cannot throw. With 3 records, index 3 gives null too.
    if (index < 0 || index >= getNumObjectsInCategoryUnsafe(key)) return nullptr;
    return data_->at(key)[index];
}

void AbstractRemoteCollectionWithCategories::addObject(const RemoteObject& object, const std::string& key) {
    std::lock_guard guard(loadingLock_);
    if (!hasDataLoaded_ || !data_ || !object) return;
    const auto found = data_->find(key);
    // Only a category that the last accepted answer created takes records; another key is ignored,
    // not added.
    if (found != data_->end()) found->second.push_back(object);
}

void AbstractRemoteCollectionWithCategories::removeObject(const RemoteObject& object) {
    std::lock_guard guard(loadingLock_);
    if (!hasDataLoaded_ || !data_) return;
    for (auto& [key, records] : *data_) std::erase(records, object);
}

void AbstractRemoteCollectionWithCategories::cancelDelayedActionOnTarget(const void* target) {
    std::lock_guard guard(loadingLock_);
    // Waits that a finished load has already taken out of the queue are not reached here and are
    // still called.
    std::erase_if(delayedActions_, [target](const Wait& wait) { return wait.isTarget(target); });
}

void AbstractRemoteCollectionWithCategories::packageResponseWithCode(const Json& responseCode,
                                                                     const Json& parsedResponse) {
    const auto keys = getCategoryKeys();
    std::unique_lock lock(loadingLock_);
    if (!Utility::isNumber(responseCode, 1) || !hasEveryCategory(parsedResponse, keys)) {
        // `failedLoading` takes the same mutex, so it must be released first.
        lock.unlock();
        failedLoading();
        return;
    }
    auto data = std::make_unique<Data>();
    for (const auto& key : keys) {
        // The index operator creates the entry even for an empty array, so an empty category
        // exists and `addObject` can fill it.
        auto& records = (*data)[key];
        for (const Json& element : parsedResponse.at(key))
            records.push_back(packageDictionaryObject(element, key));
    }
    data_ = std::move(data);
    const auto extra = parsedResponse.find("extra_data");
    extraData_ =
        extra != parsedResponse.end() && extra->is_object() ? std::make_shared<const Json>(*extra) : nullptr;
    isLoading_ = false;
    hasDataLoaded_ = true;
    // Queue and flags change under one hold of the lock, so a request either lands in this batch
    // or finds the data loaded.
    const auto waits = std::exchange(delayedActions_, {});
    lock.unlock();
    for (const Wait& wait : waits) wait.selector()(*this);
}

void AbstractRemoteCollectionWithCategories::failedLoading() {
    std::unique_lock lock(loadingLock_);
    isLoading_ = false;
    const auto waits = std::exchange(delayedActions_, {});
    lock.unlock();
    for (const Wait& wait : waits) wait.failedSelector()();
}

void AbstractRemoteCollectionWithCategories::callRemoteLoadingMethodWithTarget(const ResponseAction&,
                                                                               const FailedAction&) {
    throw undefined("callRemoteLoadingMethod");
}

RemoteObject AbstractRemoteCollectionWithCategories::packageDictionaryObject(const Json&,
                                                                             const std::string&) {
    throw undefined("packageDictionaryObject");
}

bool AbstractRemoteCollectionWithCategories::hasEveryCategory(const Json& parsedResponse,
                                                              const std::vector<std::string>& keys) const {
    if (!parsedResponse.is_object()) return false;
    // One missing or non-array category rejects the whole answer; further keys in the answer are
    // ignored.
    return std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
        const auto found = parsedResponse.find(key);
        return found != parsedResponse.end() && found->is_array();
    });
}
