/*
 * Keeps the items of one category and finds them by id. The loading method is empty and calls
 * neither action, so a subclass must override it to fetch anything.
 */
#include "ItemRemoteCollection.h"

#include "Item.h"

ItemRemoteCollection::ItemRemoteCollection(std::string key)
    : AbstractRemoteCollectionStore("items", 0), category_(std::move(key)) {}

int ItemRemoteCollection::indexOfItemMatchingItem(const Item& item) const {
    const int loaded = getNumObjectsLoaded();
    for (int index = 0; index < loaded; ++index) {
        // The cast is unchecked: every object put into this list must be an Item.
        const auto candidate = std::static_pointer_cast<Item>(objectAtIndex(index));
        // Empty entries are skipped, and of several items with the same id the first is found.
        if (candidate && candidate->isSameItem(item)) return index;
    }
    return -1;
}

std::shared_ptr<Item> ItemRemoteCollection::getItemMatchingItem(const Item& item) const {
    const int index = indexOfItemMatchingItem(item);
    return index < 0 ? nullptr : std::static_pointer_cast<Item>(objectAtIndex(index));
}

bool ItemRemoteCollection::insertObject(const RemoteObject& object, int index) {
    // Until the first load is complete the object is refused, not held for later, and the caller
    // learns this from the false.
    if (!completedInitialLoad()) return false;
    return AbstractRemoteCollectionStore::insertObject(object, index);
}

void ItemRemoteCollection::callRemoteCollectionLoadingMethodWithTarget(const FinishedAction&,
                                                                       const FailedAction&) {}

RemoteObject ItemRemoteCollection::packageObjectForSaving(const Json& element) {
    return Item::create(element);
}
