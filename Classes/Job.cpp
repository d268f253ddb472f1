/*
 * Turns one job object of the server's answer into a Job. The field map ties each key of the
 * answer to a setter: plain texts are stored as they come, requirements become numbers or flags,
 * and the required items become Item records. The raw item counts are kept beside them as JSON.
 */
#include "Job.h"

#include "Item.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"

std::shared_ptr<Job> Job::create(const Json& response) {
    return createWithApiResponse<Job>(response);
}

const FieldMap<Job>& Job::GetFieldMapHelper() {
    // Built on the first call and shared by later ones. Two similar keys feed different fields:
    // requires_items_list_objects gives the items, requires_items_list their counts.
    static const FieldMap<Job> map{
        {"id", &Job::setText<&Job::jobId>},
        {"name", &Job::setText<&Job::name>},
        {"details", &Job::setText<&Job::details>},
        {"requires_level", &Job::setRequiresLevelWithString},
        {"requires_energy", &Job::setRequiresEnergyWithString},
        {"requires_money", &Job::setRequiresMoneyWithString},
        {"requires_posse", &Job::setRequiresPosseWithString},
        {"requires_items_list_objects", &Job::setRequiresItemsFromList},
        {"reward_exp_floor", &Job::setText<&Job::rewardExpFloor>},
        {"reward_exp_ceil", &Job::setText<&Job::rewardExpCeil>},
        {"reward_money_floor", &Job::setText<&Job::rewardMoneyFloor>},
        {"reward_money_ceil", &Job::setText<&Job::rewardMoneyCeil>},
        {"has_reward_item", &Job::setText<&Job::hasRewardItem>},
        {"boss_bot_animal_id", &Job::setText<&Job::bossBotAnimalId>},
        {"requires_items_list", &Job::setRequiredItemCounts},
        {"requires_twitter", &Job::setRequiresTwitterWithString},
        {"requires_facebook", &Job::setRequiresFacebookWithString},
    };
    return map;
}

// Only the exact text "1" counts as yes; "0", "true" or an absent value gives false.
bool Job::doesJobHaveRewardItem() const {
    return hasRewardItem == "1";
}

void Job::setRequiresLevelWithString(const Json& value) {
    requiresLevel = intValue(value);
}
void Job::setRequiresEnergyWithString(const Json& value) {
    requiresEnergy = intValue(value);
}
void Job::setRequiresMoneyWithString(const Json& value) {
    requiresMoney = intValue(value);
}
void Job::setRequiresPosseWithString(const Json& value) {
    requiresPosse = intValue(value);
}
void Job::setRequiresTwitterWithString(const Json& value) {
    requiresTwitter = RecordFields::flag(value);
}
void Job::setRequiresFacebookWithString(const Json& value) {
    requiresFacebook = RecordFields::flag(value);
}

void Job::setRequiresItemsFromList(const Json& value) {
    if (!value.is_object()) {
        // Drops a list set earlier, so null means no object of items came, while an empty object
        // gives an empty list.
        requiresItems.reset();
        return;
    }
    auto items = std::make_shared<std::vector<std::shared_ptr<Item>>>();
    items->reserve(value.size());
    // Iterating a JSON object yields its values: {"7": {...}, "9": {...}} adds two items and drops
    // both keys.
    for (const auto& element : value) items->push_back(Item::create(element));
    requiresItems = std::move(items);
}

void Job::setRequiredItemCounts(const Json& value) {
    // A JSON null still gives a non-null pointer, to a JSON null.
    requiredItemCounts = std::make_shared<const Json>(value);
}
