/*
 * Gives the equipment set lists of owned items and passes changes and battle item requests on to
 * the list concerned.
 */
#include "OwnedEquipmentSet.h"

#include "Item.h"
#include "OwnedItemRemoteCollection.h"

// Each category's list is made by this factory, which is what makes the unchecked cast in
// getOwnedCollectionForCategory valid.
OwnedEquipmentSet::OwnedEquipmentSet()
    : EquipmentSet([](const std::string& key) { return std::make_shared<OwnedItemRemoteCollection>(key); }) {}

std::shared_ptr<OwnedItemRemoteCollection> OwnedEquipmentSet::getOwnedCollectionForCategory(
    const std::string& key) const {
    return std::static_pointer_cast<OwnedItemRemoteCollection>(getRemoteCollectionForCategory(key));
}

void OwnedEquipmentSet::addItem(const std::shared_ptr<Item>& item) {
    // An item without a category belongs to no list and is ignored.
    if (!item || !item->categoryKey) return;
    // Index 0 is the top; the list itself refuses the item before its first load.
    if (const auto list = getRemoteCollectionForCategory(*item->categoryKey)) list->insertObject(item, 0);
}

void OwnedEquipmentSet::decrementOwnedCountForItem(const Item& item, int count) {
    if (!item.categoryKey) return;
    if (const auto list = getOwnedCollectionForCategory(*item.categoryKey)) {
        list->decrementOwnedCountForItem(item, count);
    }
}

std::vector<std::shared_ptr<Item>> OwnedEquipmentSet::getLoadedBattleItems() const {
    // Reads only what is loaded and starts no load; loadBattleItemsWithTarget does that.
    return getOwnedCollectionForCategory("useable")->getBattleItems();
}

void OwnedEquipmentSet::loadBattleItemsWithTarget(const CollectionLoadedAction& selector) {
    useable()->loadRemoteCollectionWithTarget(selector);
}

void OwnedEquipmentSet::cancelBattleItemsLoadOnTarget(const void* target) {
    useable()->cancelDelayedActionOnTarget(target);
}
