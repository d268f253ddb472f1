#pragma once
// One kind of item a pet can own, equip or use, with how many of it the player's pet owns.
#include <cstdint>
#include <memory>

#include "RecordFields.h"

class Item : public PlainFieldRecord<Item> {
public:
    static std::shared_ptr<Item> create(const Json& response);
    static const FieldMap<Item>& GetFieldMapHelper();

    // Items are the same kind when their ids are equal, whatever else differs.
    bool isSameItem(const Item& other) const;
    // A copy that shares nothing with this item.
    std::shared_ptr<Item> copy() const;

    Text itemId;
    Text name;
    Text details;
    Text category;
    Text categoryKey;
    uint32_t cost = 0;
    uint32_t sellPrice = 0;
    Text imageSquare100;
    Text imageSquare75;
    Text imageSquare50;
    Text imageSquare35;
    Text imageSquare25;
    Text iphoneBackgroundImage;
    Text requiresLevel;
    int32_t boostHp = 0;
    int32_t boostHpMax = 0;
    int32_t boostEnergy = 0;
    int32_t boostEnergyMax = 0;
    int32_t boostAtk = 0;
    int32_t boostDef = 0;
    int32_t boostMood = 0;
    Text forageProbability;
    Text forageable;
    bool inShop = false;
    bool isUseableInBattle = false;
    bool isBattleOnly = false;
    uint32_t numOwned = 0;
    int32_t cashFlow = 0;

    void setCostWithString(const Json& value);
    void setSellPriceWithString(const Json& value);
    void setNumOwnedWithString(const Json& value);
    void setCashFlowWithString(const Json& value);
    void setBoostHpWithString(const Json& value);
    void setBoostHpMaxWithString(const Json& value);
    void setBoostEnergyWithString(const Json& value);
    void setBoostEnergyMaxWithString(const Json& value);
    void setBoostAtkWithString(const Json& value);
    void setBoostDefWithString(const Json& value);
    void setBoostMoodWithString(const Json& value);
    void setInShopWithString(const Json& value);
    void setIsUseableInBattleWithString(const Json& value);
    void setIsBattleOnlyWithString(const Json& value);
};
