/*
 * Builds an Item from JSON, and compares and copies items. The field map pairs each key with a
 * setter: descriptions and image names stay text, while prices, boosts and the owned count become
 * integers, and yes-or-no values pass through RecordFields::flag. A member whose setter is not
 * called keeps the default given in the header.
 */
#include "Item.h"

#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"

std::shared_ptr<Item> Item::create(const Json& response) {
    return createWithApiResponse<Item>(response);
}

const FieldMap<Item>& Item::GetFieldMapHelper() {
    // Shared by all items once built. The values of requires_level, forage_probability and
    // forageable stay text, so code that calculates with them must convert them first.
    static const FieldMap<Item> map{
        {"id", &Item::setText<&Item::itemId>},
        {"name", &Item::setText<&Item::name>},
        {"details", &Item::setText<&Item::details>},
        {"category", &Item::setText<&Item::category>},
        {"category_key", &Item::setText<&Item::categoryKey>},
        {"cost", &Item::setCostWithString},
        {"sell_price", &Item::setSellPriceWithString},
        {"image_square_100", &Item::setText<&Item::imageSquare100>},
        {"image_square_75", &Item::setText<&Item::imageSquare75>},
        {"image_square_50", &Item::setText<&Item::imageSquare50>},
        {"image_square_35", &Item::setText<&Item::imageSquare35>},
        {"image_square_25", &Item::setText<&Item::imageSquare25>},
        {"iphone_background_image", &Item::setText<&Item::iphoneBackgroundImage>},
        {"requires_level", &Item::setText<&Item::requiresLevel>},
        {"boost_hp", &Item::setBoostHpWithString},
        {"boost_hp_max", &Item::setBoostHpMaxWithString},
        {"boost_energy", &Item::setBoostEnergyWithString},
        {"boost_energy_max", &Item::setBoostEnergyMaxWithString},
        {"boost_atk", &Item::setBoostAtkWithString},
        {"boost_def", &Item::setBoostDefWithString},
        {"boost_mood", &Item::setBoostMoodWithString},
        {"forage_probability", &Item::setText<&Item::forageProbability>},
        {"forageable", &Item::setText<&Item::forageable>},
        {"in_shop", &Item::setInShopWithString},
        {"useable_in_battle", &Item::setIsUseableInBattleWithString},
        {"battle_only", &Item::setIsBattleOnlyWithString},
        {"num_owned", &Item::setNumOwnedWithString},
        {"cash_flow", &Item::setCashFlowWithString},
    };
    return map;
}

bool Item::isSameItem(const Item& other) const {
    // The ids are optional, and two empty optionals are equal, so two items without an id count as
    // the same.
    return itemId == other.itemId;
}

std::shared_ptr<Item> Item::copy() const {
    // Every field is held by value, so the plain copy constructor is enough; a pointer field added
    // later would be shared between the copies.
    return std::make_shared<Item>(*this);
}

// The unsigned fields are read as signed 32-bit values and kept unsigned, as the server's clients always
// have.
void Item::setCostWithString(const Json& value) {
    // The cast wraps a negative number modulo 2^32: 250 stays 250, but -1 is kept as 4294967295.
    cost = static_cast<uint32_t>(intValue(value));
}
void Item::setSellPriceWithString(const Json& value) {
    sellPrice = static_cast<uint32_t>(intValue(value));
}
void Item::setNumOwnedWithString(const Json& value) {
    // This wraps as the cost does, so a negative count reads as a huge one, not as none owned.
    numOwned = static_cast<uint32_t>(intValue(value));
}
void Item::setCashFlowWithString(const Json& value) {
    // Unlike the prices this stays signed, so -20 is kept as -20.
    cashFlow = intValue(value);
}
void Item::setBoostHpWithString(const Json& value) {
    // The boosts are signed, so an item can lower a stat as well as raise it.
    boostHp = intValue(value);
}
void Item::setBoostHpMaxWithString(const Json& value) {
    boostHpMax = intValue(value);
}
void Item::setBoostEnergyWithString(const Json& value) {
    boostEnergy = intValue(value);
}
void Item::setBoostEnergyMaxWithString(const Json& value) {
    boostEnergyMax = intValue(value);
}
void Item::setBoostAtkWithString(const Json& value) {
    boostAtk = intValue(value);
}
void Item::setBoostDefWithString(const Json& value) {
    boostDef = intValue(value);
}
void Item::setBoostMoodWithString(const Json& value) {
    boostMood = intValue(value);
}
void Item::setInShopWithString(const Json& value) {
    inShop = RecordFields::flag(value);
}
void Item::setIsUseableInBattleWithString(const Json& value) {
    isUseableInBattle = RecordFields::flag(value);
}
void Item::setIsBattleOnlyWithString(const Json& value) {
    isBattleOnly = RecordFields::flag(value);
}
