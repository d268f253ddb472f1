/*
 * Presents a store's loaded records under filtered indexes, which count only the accepted ones.
 * Reads, removals and insertions go through `translateIndex`, which turns a filtered index into a
 * store position; loading, waits and resets pass straight to the store. Nothing is cached, so a
 * lookup costs a walk from the first record, with a delegate call for each record passed.
 */
#include "FilteredRemoteCollection.h"

namespace {

// A filtered index that no walk reaches, for walks that must see every record.
constexpr int kWalkToTheEnd = -2;

}  // namespace

FilteredRemoteCollection::FilteredRemoteCollection(
    std::shared_ptr<AbstractRemoteCollectionStore> remoteCollectionStore,
    std::weak_ptr<FilteredRemoteCollectionDelegate> delegate)
    : store_(std::move(remoteCollectionStore)), delegate_(std::move(delegate)) {}

bool FilteredRemoteCollection::completedInitialLoad() const {
    return store_->completedInitialLoad();
}

std::shared_ptr<const Json> FilteredRemoteCollection::extraData() const {
    return store_->extraData();
}

void FilteredRemoteCollection::cancelDelayedActionOnTarget(const void* target) {
    store_->cancelDelayedActionOnTarget(target);
}

void FilteredRemoteCollection::loadRemoteCollectionWithTarget(const CollectionLoadedAction& selector) {
    store_->loadRemoteCollectionWithTarget(selector);
}

void FilteredRemoteCollection::resetCollection() {
    store_->resetCollection();
}

RemoteObject FilteredRemoteCollection::objectAtIndex(int index) const {
    // A walk starts with `localIndex` at -1, so a wanted index of -1 would match at once on a
    // rejected first record.
    if (index < 0) return nullptr;
    return translateIndex(index, nullptr).record;
}

int FilteredRemoteCollection::getNumObjectsLoaded() const {
    // Three accepted records end the walk at `localIndex` 2, giving 3; with none accepted it stays
    // -1, giving 0.
    return translateIndex(kWalkToTheEnd, nullptr).localIndex + 1;
}

LoadedAndAvailable FilteredRemoteCollection::getNumObjectsLoadedAndAvailable() const {
    const int loaded = getNumObjectsLoaded();
    return {loaded, loaded};
}

int FilteredRemoteCollection::getNumObjectsAvailable() const {
    return store_->getNumObjectsLoaded();
}

int FilteredRemoteCollection::indexOfObject(const RemoteObject& object) const {
    if (!object) return -1;
    const Walk walk = translateIndex(kWalkToTheEnd, object);
    // The walk also stops at a rejected target, with the index of the last accepted record before
    // it, so acceptance is checked again here.
    return walk.record == object && accepts(object) ? walk.localIndex : -1;
}

void FilteredRemoteCollection::removeObjectAtIndex(int index) {
    if (index < 0) return;
    const Walk walk = translateIndex(index, nullptr);
    // An index past the last accepted record ends with no record, and nothing is removed.
    if (walk.record) store_->removeObjectAtIndex(walk.counter);
}

bool FilteredRemoteCollection::insertObject(const RemoteObject& object, int index) {
    // Just before the record now at that filtered index, so that the new record takes its place; past
    // the end when there is none.
    return store_->insertObject(object, translateIndex(index, nullptr).counter);
}

// With A, B and C loaded and B rejected, index 1 passes A at 0 and B still at 0, then stops at C
// with `counter` 2. Index 2 runs off the end: no record, `localIndex` 1, `counter` 3.
FilteredRemoteCollection::Walk FilteredRemoteCollection::translateIndex(
    int wantedIndex, const RemoteObject& targetObject) const {
    Walk walk;
    for (walk.counter = 0;; ++walk.counter) {
        walk.record = store_->objectAtIndex(walk.counter);
        if (!walk.record) return walk;
        if (accepts(walk.record)) ++walk.localIndex;
        if ((targetObject && walk.record == targetObject) || walk.localIndex == wantedIndex) return walk;
    }
}

bool FilteredRemoteCollection::accepts(const RemoteObject& object) const {
    const auto delegate = delegate_.lock();
    // Once the delegate has gone nothing is accepted, and the collection reads as empty.
    return delegate && delegate->shouldIncludeObject(object);
}
