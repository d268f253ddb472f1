/*
 * Loads a remote list page by page and keeps its records, counters and next offset. A load request
 * joins the waits; the subclass's remote call answers into a handler, which stores the page and
 * then calls the waits. `loadingLock_` guards the records, counters and loading flag, and
 * `actionLock_` guards the waits; where both are held, `loadingLock_` is taken first. Callbacks
 * and remote calls run with neither held, so they may come back into the collection.
 */
#include "AbstractRemoteCollectionStore.h"

#include <algorithm>

#include "Utility.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NamedException.h"

namespace {

// Room made for a list whose page size does not say how long it will grow.
constexpr int kDefaultCapacity = 10;

// The result given to waits on success, both for a page just stored and for a list already
// complete. Being static, it can be handed out by reference.
const Json& stored() {
    static const Json one = 1;
    return one;
}

}  // namespace

AbstractRemoteCollectionStore::AbstractRemoteCollectionStore(std::string collectionName,
                                                             int numObjectsPerLoad)
    : collectionName_(std::move(collectionName)), numRequestedObjectsPerLoad_(numObjectsPerLoad) {
    // Only reserves room; the list may grow past it.
    loadedObjects_.reserve(numObjectsPerLoad > 0 ? numObjectsPerLoad : kDefaultCapacity);
}

AbstractRemoteCollectionStore::~AbstractRemoteCollectionStore() = default;

bool AbstractRemoteCollectionStore::completedInitialLoad() const {
    std::lock_guard lock(loadingLock_);
    return completedInitialLoad_;
}

void AbstractRemoteCollectionStore::setCompletedInitialLoad(bool completed) {
    std::lock_guard lock(loadingLock_);
    completedInitialLoad_ = completed;
}

std::shared_ptr<const Json> AbstractRemoteCollectionStore::extraData() const {
    std::lock_guard lock(loadingLock_);
    return extraData_;
}

// Removes the target's waits only. A load under way goes on, and its page is still stored.
void AbstractRemoteCollectionStore::cancelDelayedActionOnTarget(const void* target) {
    std::lock_guard lock(actionLock_);
    std::erase_if(delayedActions_, [target](const Wait& wait) { return wait.isTarget(target); });
}

// Takes the record out locally first and tells the server afterwards. With 20 of 50 loaded and
// `start_` at 20, the counts become 19 of 49 at once, while `start_` drops to 19 only in
// `objectRemovedResponse`. An index out of range does nothing.
void AbstractRemoteCollectionStore::removeObjectAtIndex(int index) {
    RemoteObject removed;
    {
        std::lock_guard lock(loadingLock_);
        if (index < 0 || index >= static_cast<int>(loadedObjects_.size())) return;
        removed = loadedObjects_[index];
        loadedObjects_.erase(loadedObjects_.begin() + index);
        numObjectsLoaded_ = std::max(numObjectsLoaded_ - 1, 0);
        totalObjectsAvailable_ = std::max(totalObjectsAvailable_ - 1, 0);
    }
    // Told outside the lock: a removal call that answers at once comes back into the collection.
    auto self = shared_from_this();
    callRemoteCollectionRemoveAtIndex(
        removed, FinishedAction::make(self, &AbstractRemoteCollectionStore::objectRemovedResponse),
        FailedAction::make(self, &AbstractRemoteCollectionStore::objectFailedRemoval));
}

// Refuses while a load is running, and for a null record, a bad index or a duplicate. An index
// equal to the size appends.
bool AbstractRemoteCollectionStore::insertObject(const RemoteObject& object, int index) {
    std::lock_guard lock(loadingLock_);
    if (isLoading_ || !object || index < 0 || index > static_cast<int>(loadedObjects_.size())) return false;
    if (isDuplicateOfStoredObject(object)) return false;
    loadedObjects_.insert(loadedObjects_.begin() + index, object);
    ++numObjectsLoaded_;
    ++totalObjectsAvailable_;
    // A record added ahead of the next page moves the following offsets up by one, the reverse of
    // a removal.
    ++start_;
    return true;
}

int AbstractRemoteCollectionStore::indexOfObject(const RemoteObject& object) const {
    std::lock_guard lock(loadingLock_);
    // Compares pointers, not contents, so an equal record packaged separately is not found.
    const auto found = std::find(loadedObjects_.begin(), loadedObjects_.end(), object);
    return found == loadedObjects_.end() ? kObjectNotFound : static_cast<int>(found - loadedObjects_.begin());
}

RemoteObject AbstractRemoteCollectionStore::objectAtIndex(int index) const {
    std::lock_guard lock(loadingLock_);
    if (index < 0 || index >= static_cast<int>(loadedObjects_.size())) return nullptr;
    return loadedObjects_[index];
}

LoadedAndAvailable AbstractRemoteCollectionStore::getNumObjectsLoadedAndAvailable() const {
    std::lock_guard lock(loadingLock_);
    return {numObjectsLoaded_, totalObjectsAvailable_};
}

int AbstractRemoteCollectionStore::getNumObjectsAvailable() const {
    std::lock_guard lock(loadingLock_);
    return totalObjectsAvailable_;
}

int AbstractRemoteCollectionStore::getNumObjectsLoaded() const {
    std::lock_guard lock(loadingLock_);
    return numObjectsLoaded_;
}

void AbstractRemoteCollectionStore::setTotalObjectsAvailable(int total) {
    std::lock_guard lock(loadingLock_);
    totalObjectsAvailable_ = total;
}

int AbstractRemoteCollectionStore::start() const {
    std::lock_guard lock(loadingLock_);
    return start_;
}

// Has three outcomes: join the load under way, answer at once when all is loaded, or start a load.
// In the second case the callback runs before this function returns.
void AbstractRemoteCollectionStore::loadRemoteCollectionWithTarget(const CollectionLoadedAction& selector) {
    std::unique_lock lock(loadingLock_);
    if (isLoading_) {
        appendWait(selector);
        return;
    }
    if (isCompleteLocked()) {
        lock.unlock();
        selector(stored());
        return;
    }
    // The flag and the wait are both set before the lock is released. A second caller then joins
    // instead of starting another load, and a remote call that answers immediately finds the wait
    // in place.
    isLoading_ = true;
    appendWait(selector);
    lock.unlock();
    auto self = shared_from_this();
    callRemoteCollectionLoadingMethodWithTarget(
        FinishedAction::make(self, &AbstractRemoteCollectionStore::handleFinishedLoadingCollection),
        FailedAction::make(self, &AbstractRemoteCollectionStore::handleFailedLoadingCollection));
}

void AbstractRemoteCollectionStore::resetCollection() {
    std::lock_guard lock(loadingLock_);
    start_ = 0;
    numObjectsLoaded_ = 0;
    // Zero also means that no total is known yet, so the next page stored sets it anew.
    totalObjectsAvailable_ = 0;
    completedInitialLoad_ = false;
    // The returned waits are dropped, so those callers are not called for the list they asked
    // about.
    takeWaits();
    loadedObjects_.clear();
}

void AbstractRemoteCollectionStore::handleFinishedLoadingCollection(const Json& responseCode,
                                                                    const Json& parsedResponse) {
    std::unique_lock lock(loadingLock_);
    // Set for any answer, an error code or a malformed body included; only
    // `handleFailedLoadingCollection` leaves it alone.
    completedInitialLoad_ = true;
    isLoading_ = false;
    if (!Utility::isNumber(responseCode, 1)) {
        lock.unlock();
        // Any code other than 1 is passed to the waits as it came, and nothing is stored.
        callWaits(takeWaits(), responseCode);
        return;
    }
    const auto list = parsedResponse.find(collectionName_);
    const auto total = parsedResponse.find("total");
    const bool wellFormed = parsedResponse.is_object() && list != parsedResponse.end() && list->is_array() &&
                            total != parsedResponse.end() && total->is_number();
    if (!wellFormed) {
        // Nobody is told of an answer that makes no sense: the screens keep showing that they wait.
        lock.unlock();
        takeWaits();
        return;
    }
    storePageLocked(*list, *total, parsedResponse);
    lock.unlock();
    // The waits are taken out before any is called, so a callback that asks for the next page
    // registers for that load and is not called twice for this one.
    callWaits(takeWaits(), stored());
}

// Needs `loadingLock_` held by the caller. With pages of 10 and a total of 25, a first page with
// one duplicate leaves 9 loaded of 24 and `start_` at 10. A full second page gives 19 of 24 and
// 20, and the last five records give 24 of 24, which is complete.
void AbstractRemoteCollectionStore::storePageLocked(const Json& list, const Json& total,
                                                    const Json& parsedResponse) {
    const int lengthBefore = static_cast<int>(loadedObjects_.size());
    // The first page's total stands: later pages of a list that changed meanwhile must not move it.
    if (totalObjectsAvailable_ == 0) totalObjectsAvailable_ = intValue(total);
    for (const Json& element : list) {
        RemoteObject record = packageObjectForSaving(element);
        if (!record || isDuplicateOfStoredObject(record)) {
            // A rejected record will never be loaded, so it must leave the total too; otherwise
            // the loaded count could not reach it and the list would never be complete.
            --totalObjectsAvailable_;
        } else {
            loadedObjects_.push_back(std::move(record));
        }
    }
    const int added = static_cast<int>(loadedObjects_.size()) - lengthBefore;
    if (numRequestedObjectsPerLoad_ != 0) {
        // The server pages by offset, so the next page starts after a full page whatever arrived.
        start_ += numRequestedObjectsPerLoad_;
    } else {
        // With no page size the list comes whole, so what was kept replaces the server's total.
        totalObjectsAvailable_ = added;
        start_ = added;
    }
    const auto extra = parsedResponse.find("extra_data");
    // Replaced with each page, and null when the page has none. A caller still holding the
    // previous object keeps it intact.
    extraData_ =
        extra != parsedResponse.end() && extra->is_object() ? std::make_shared<const Json>(*extra) : nullptr;
    numObjectsLoaded_ = static_cast<int>(loadedObjects_.size());
}

// Keeps the records and `start_`, so the next request asks for the same page again. The waits are
// dropped without being called.
void AbstractRemoteCollectionStore::handleFailedLoadingCollection() {
    {
        std::lock_guard lock(loadingLock_);
        isLoading_ = false;
    }
    takeWaits();
}

void AbstractRemoteCollectionStore::objectRemovedResponse(const Json&, const Json&) {
    // The record is gone on the server too, so the server's offsets have moved down by one.
    std::lock_guard lock(loadingLock_);
    start_ = std::max(start_ - 1, 0);
}

void AbstractRemoteCollectionStore::objectFailedRemoval() {}

void AbstractRemoteCollectionStore::callRemoteCollectionLoadingMethodWithTarget(const FinishedAction&,
                                                                                const FailedAction&) {
    throw NamedException::methodNotDefined();
}

// Hook to turn an element into a stored record; the base copies it. Returning null leaves the
// element out. It runs with `loadingLock_` held, as does `isDuplicateOfStoredObject`, so overrides
// should avoid the public getters, which take that lock.
RemoteObject AbstractRemoteCollectionStore::packageObjectForSaving(const Json& element) {
    return std::make_shared<Json>(element);
}

bool AbstractRemoteCollectionStore::isDuplicateOfStoredObject(const RemoteObject&) {
    return false;
}

void AbstractRemoteCollectionStore::callRemoteCollectionRemoveAtIndex(const RemoteObject&,
                                                                      const FinishedAction&,
                                                                      const FailedAction&) {}

bool AbstractRemoteCollectionStore::isCompleteLocked() const {
    // A total of 0 is never complete, so an empty list is asked for again at each request.
    return totalObjectsAvailable_ != 0 && numObjectsLoaded_ >= totalObjectsAvailable_;
}

void AbstractRemoteCollectionStore::appendWait(const CollectionLoadedAction& selector) {
    std::lock_guard lock(actionLock_);
    delayedActions_.emplace_back(selector);
}

std::vector<AbstractRemoteCollectionStore::Wait> AbstractRemoteCollectionStore::takeWaits() {
    std::lock_guard lock(actionLock_);
    return std::exchange(delayedActions_, {});
}

void AbstractRemoteCollectionStore::callWaits(const std::vector<Wait>& waits, const Json& result) {
    // Works on a list already taken out, so a cancel made from now on no longer stops these calls.
    for (const Wait& wait : waits) wait.selector()(result);
}
