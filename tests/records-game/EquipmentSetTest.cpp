/*
 * Checks the sets that keep one item list for each category, for the shop and for the items a pet
 * owns. An item's category_key picks the list that adding, matching and counting work on, and an
 * unknown key picks none. Owned lists take single items only after their first load, so most tests
 * start from loadedOwnedSet, which marks them as loaded without a server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Item.h"
#include "ItemRemoteCollection.h"
#include "OwnedEquipmentSet.h"
#include "OwnedItemRemoteCollection.h"
#include "ShopEquipmentSet.h"
#include "platform/foundation/Json.h"

namespace {

std::shared_ptr<Item> item(const std::string& answer) {
    return Item::create(Json::parse(answer));
}

// Gives the ids in list order, so that tests can check positions too. An item without an id shows
// as "?".
std::vector<std::string> idsOf(const ItemRemoteCollection& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.getNumObjectsLoaded(); ++i) {
        ids.push_back(std::static_pointer_cast<Item>(list.objectAtIndex(i))->itemId.value_or("?"));
    }
    return ids;
}

// An owned set whose lists count as loaded, as they are after their first answer.
std::shared_ptr<OwnedEquipmentSet> loadedOwnedSet() {
    auto set = std::make_shared<OwnedEquipmentSet>();
    // Each key must name an existing category, because an unknown one gives a null list and the
    // result is used unchecked.
    for (const char* key : {"weapon", "armor", "accessory", "background", "useable", "spell", "investment"}) {
        set->getRemoteCollectionForCategory(key)->setCompletedInitialLoad(true);
    }
    return set;
}

TEST(EquipmentSet, FindsTheListOfEachCategoryKeyExactly) {
    const ShopEquipmentSet shop;
    // The pointers are compared, so the lookup must return the very list the accessor gives, not
    // an equal copy. Different case, a plural or an empty key finds nothing.
    const struct {
        const char* key;
        std::shared_ptr<ItemRemoteCollection> list;
    } cases[] = {
        {"weapon", shop.weapons()},
        {"armor", shop.armor()},
        {"accessory", shop.accessories()},
        {"background", shop.backgrounds()},
        {"investment", shop.investments()},
        {"useable", shop.useable()},
        {"spell", shop.spells()},
        {"Weapon", nullptr},
        {"weapons", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shop.getRemoteCollectionForCategory(c.key), c.list) << c.key;
        if (c.list) {
            EXPECT_EQ(c.list->category(), c.key);
        }
    }
}

TEST(EquipmentSet, AddsItemsOnlyToListsThatHaveLoaded) {
    OwnedEquipmentSet fresh;
    fresh.addItem(item(R"({"id": "1", "category_key": "weapon"})"));
    EXPECT_EQ(fresh.weapons()->getNumObjectsLoaded(), 0) << "the item comes with the list's first load";

    const auto owned = loadedOwnedSet();
    owned->addItem(item(R"({"id": "1", "category_key": "weapon"})"));
    owned->addItem(item(R"({"id": "2", "category_key": "weapon"})"));
    // An unknown category and a missing one are both ignored, which is why just ids 2 and 1
    // remain.
    owned->addItem(item(R"({"id": "3", "category_key": "hat"})"));
    owned->addItem(item(R"({"id": "4"})"));
    EXPECT_EQ(idsOf(*owned->weapons()), (std::vector<std::string>{"2", "1"})) << "new items go to the top";

    // Items match by id within the list of their category: the different name does not matter, but
    // the same id under armor finds nothing.
    const auto match =
        owned->getItemInSetMatchingItem(*item(R"({"id": "1", "category_key": "weapon", "name": "x"})"));
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->itemId, "1");
    EXPECT_EQ(owned->getItemInSetMatchingItem(*item(R"({"id": "1", "category_key": "armor"})")), nullptr);
}

TEST(EquipmentSet, AnItemNoneAreLeftOfLeavesItsList) {
    const auto owned = loadedOwnedSet();
    owned->addItem(item(R"({"id": "7", "category_key": "useable", "num_owned": "3"})"));
    owned->addItem(item(R"({"id": "8", "category_key": "useable", "num_owned": "3"})"));

    // The item passed in carries no count of its own; the 3 comes from the stored item, which
    // drops to 2.
    owned->decrementOwnedCountForItem(*item(R"({"id": "7", "category_key": "useable"})"), 1);
    EXPECT_EQ(owned->useable()->getItemMatchingItem(*item(R"({"id": "7"})"))->numOwned, 2u);

    // 3 - 3 leaves none, so the item goes and the number available falls with it.
    owned->decrementOwnedCountForItem(*item(R"({"id": "8", "category_key": "useable"})"), 3);
    EXPECT_EQ(idsOf(*owned->useable()), std::vector<std::string>{"7"});
    EXPECT_EQ(owned->useable()->getNumObjectsAvailable(), 1);

    // An id the list does not hold changes nothing.
    owned->decrementOwnedCountForItem(*item(R"({"id": "99", "category_key": "useable"})"), 1);
    EXPECT_EQ(idsOf(*owned->useable()), std::vector<std::string>{"7"});
}

TEST(EquipmentSet, BattleItemsAreThoseUsableInBattleAtThePetsLevel) {
    // The level source is static and so shared by all owned lists; the end of the test clears it
    // again.
    OwnedItemRemoteCollection::setPlayerLevelSource([] { return 5; });
    const auto owned = loadedOwnedSet();
    for (const char* answer : {
             R"({"id": "a", "category_key": "useable", "useable_in_battle": "1", "requires_level": "5"})",
             R"({"id": "b", "category_key": "useable", "useable_in_battle": "1", "requires_level": "6"})",
             R"({"id": "c", "category_key": "useable", "useable_in_battle": "0"})",
             R"({"id": "d", "category_key": "useable", "useable_in_battle": 1})",
             R"({"id": "e", "category_key": "useable", "useable_in_battle": "1"})",
         }) {
        owned->addItem(item(answer));
    }
    std::vector<std::string> ids;
    for (const auto& usable : owned->getLoadedBattleItems()) ids.push_back(*usable->itemId);
    // Item a needs exactly the pet's level and passes, b needs one more, c is not for battle, d
    // has the number 1 instead of the text, and e has no level requirement. Item e comes first
    // because new items go to the top.
    EXPECT_EQ(ids, (std::vector<std::string>{"e", "a"}));
    OwnedItemRemoteCollection::setPlayerLevelSource({});
}

}  // namespace
