/*
 * Holds seven item lists, one per category, and leads a category key or an item to the right one.
 * The lists are made once, by the function the constructor is given, and reset() works on those
 * same lists rather than making new ones.
 */
#include "EquipmentSet.h"

#include <array>
#include <utility>

#include "Item.h"
#include "ItemRemoteCollection.h"

namespace {

using List = std::shared_ptr<ItemRemoteCollection>;

}  // namespace

EquipmentSet::EquipmentSet(const ListMaker& makeList)
    : useable_(makeList("useable")),
      spells_(makeList("spell")),
      weapons_(makeList("weapon")),
      armor_(makeList("armor")),
      accessories_(makeList("accessory")),
      backgrounds_(makeList("background")),
      investments_(makeList("investment")) {}

std::shared_ptr<ItemRemoteCollection> EquipmentSet::getRemoteCollectionForCategory(
    const std::string& key) const {
    const std::array<std::pair<const char*, const List*>, 7> lists{{
        {"weapon", &weapons_},
        {"armor", &armor_},
        {"useable", &useable_},
        {"spell", &spells_},
        {"accessory", &accessories_},
        {"investment", &investments_},
        {"background", &backgrounds_},
    }};
    for (const auto& [category, list] : lists) {
        // The text must match exactly, case included: "Weapon" finds no list.
        if (key == category) return *list;
    }
    return nullptr;
}

std::shared_ptr<Item> EquipmentSet::getItemInSetMatchingItem(const Item& item) const {
    // An item without a category key matches nothing, even if a list holds an item with its id.
    const auto list = item.categoryKey ? getRemoteCollectionForCategory(*item.categoryKey) : nullptr;
    return list ? list->getItemMatchingItem(item) : nullptr;
}

void EquipmentSet::reset() {
    // Each pointer is used unchecked, so the maker must have returned a list for every key.
    for (const List* list :
         {&weapons_, &armor_, &accessories_, &backgrounds_, &investments_, &useable_, &spells_}) {
        (*list)->resetCollection();
    }
}
