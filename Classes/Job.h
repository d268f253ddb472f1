#pragma once
// One job of the jobs tab: what it asks of the pet and what it may pay.
#include <cstdint>
#include <memory>
#include <vector>

#include "RecordFields.h"

class Item;

class Job : public PlainFieldRecord<Job> {
public:
    static std::shared_ptr<Job> create(const Json& response);
    static const FieldMap<Job>& GetFieldMapHelper();

    bool doesJobHaveRewardItem() const;

    void setRequiresLevelWithString(const Json& value);
    void setRequiresEnergyWithString(const Json& value);
    void setRequiresMoneyWithString(const Json& value);
    void setRequiresPosseWithString(const Json& value);
    void setRequiresTwitterWithString(const Json& value);
    void setRequiresFacebookWithString(const Json& value);
    // The required items come keyed by their ids; only the items are kept, in the answer's order.
    void setRequiresItemsFromList(const Json& value);
    void setRequiredItemCounts(const Json& value);

    Text jobId;
    Text name;
    Text details;
    int32_t requiresLevel = 0;
    int32_t requiresEnergy = 0;
    int32_t requiresMoney = 0;
    int32_t requiresPosse = 0;
    // None when the answer gave no object of items (an array, even an empty one, gives none).
    std::shared_ptr<std::vector<std::shared_ptr<Item>>> requiresItems;
    Text rewardExpFloor;
    Text rewardExpCeil;
    Text rewardMoneyFloor;
    Text rewardMoneyCeil;
    Text hasRewardItem;
    Text bossBotAnimalId;
    std::shared_ptr<const Json> requiredItemCounts;
    bool requiresTwitter = false;
    bool requiresFacebook = false;
};
