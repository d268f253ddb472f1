#pragma once
// One item list per category: what the shop sells, or what the player's pet owns.
#include <functional>
#include <memory>
#include <string>

class Item;
class ItemRemoteCollection;

class EquipmentSet {
public:
    virtual ~EquipmentSet() = default;

    const std::shared_ptr<ItemRemoteCollection>& weapons() const { return weapons_; }
    const std::shared_ptr<ItemRemoteCollection>& armor() const { return armor_; }
    const std::shared_ptr<ItemRemoteCollection>& accessories() const { return accessories_; }
    const std::shared_ptr<ItemRemoteCollection>& backgrounds() const { return backgrounds_; }
    const std::shared_ptr<ItemRemoteCollection>& investments() const { return investments_; }
    const std::shared_ptr<ItemRemoteCollection>& useable() const { return useable_; }
    const std::shared_ptr<ItemRemoteCollection>& spells() const { return spells_; }

    // The list of a category key ("weapon", "armor", ...), or none for any other text.
    std::shared_ptr<ItemRemoteCollection> getRemoteCollectionForCategory(const std::string& key) const;
    std::shared_ptr<Item> getItemInSetMatchingItem(const Item& item) const;
    // Forgets every list's items, so that they load again.
    void reset();

protected:
    using ListMaker = std::function<std::shared_ptr<ItemRemoteCollection>(const std::string& key)>;
    explicit EquipmentSet(const ListMaker& makeList);

private:
    // Made in this order.
    std::shared_ptr<ItemRemoteCollection> useable_;
    std::shared_ptr<ItemRemoteCollection> spells_;
    std::shared_ptr<ItemRemoteCollection> weapons_;
    std::shared_ptr<ItemRemoteCollection> armor_;
    std::shared_ptr<ItemRemoteCollection> accessories_;
    std::shared_ptr<ItemRemoteCollection> backgrounds_;
    std::shared_ptr<ItemRemoteCollection> investments_;
};
