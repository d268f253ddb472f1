#pragma once
// What the player's pet owns, by category, with the owned count in each item.
#include <memory>
#include <string>
#include <vector>

#include "EquipmentSet.h"
#include "RemoteCollection.h"

class OwnedItemRemoteCollection;

class OwnedEquipmentSet : public EquipmentSet {
public:
    OwnedEquipmentSet();

    std::shared_ptr<OwnedItemRemoteCollection> getOwnedCollectionForCategory(const std::string& key) const;
    // Puts the item at the top of its category's list, once that list has loaded.
    void addItem(const std::shared_ptr<Item>& item);
    void decrementOwnedCountForItem(const Item& item, int count);

    std::vector<std::shared_ptr<Item>> getLoadedBattleItems() const;
    void loadBattleItemsWithTarget(const CollectionLoadedAction& selector);
    void cancelBattleItemsLoadOnTarget(const void* target);
};
