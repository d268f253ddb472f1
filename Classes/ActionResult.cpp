/*
 * Reads an action's outcome from JSON and does the arithmetic on it. The field map sends plain
 * values to text setters and nested objects to the three setters that build an item, a challenger
 * or a stored JSON copy. mergeWithActionResult() adds one record's stat changes to another, and
 * invert() turns such a sum into its opposite; both work on the texts in place through lists of
 * member pointers.
 */
#include "ActionResult.h"

#include <array>
#include <string>

#include "Animal.h"
#include "Item.h"
#include "platform/foundation/Json.h"

namespace {

using Field = Text ActionResult::*;

// The stat changes a battle takes back at its end. Posse changes are summed by a merge but stay: the
// posse the pet gained during a battle is real.
constexpr std::array<Field, 10> kInvertedFields{
    &ActionResult::hp,        &ActionResult::hpMax,     &ActionResult::hpMaxBoost, &ActionResult::energy,
    &ActionResult::energyMax, &ActionResult::atk,       &ActionResult::def,        &ActionResult::mood,
    &ActionResult::income,    &ActionResult::bankFunds,
};
// The ten inverted fields plus the two posse fields. A stat that a battle should both total and
// take back has to stand in both lists.
constexpr std::array<Field, 12> kMergedFields{
    &ActionResult::hp,        &ActionResult::hpMax,     &ActionResult::hpMaxBoost,
    &ActionResult::energy,    &ActionResult::energyMax, &ActionResult::atk,
    &ActionResult::def,       &ActionResult::mood,      &ActionResult::income,
    &ActionResult::bankFunds, &ActionResult::posseSize, &ActionResult::posseSizeBoost,
};

// Sums and negations are taken in 32 bits, as the battle's totals always were; the wider type keeps the
// edge values from overflowing before they are cut back to 32 bits.
Text numberText(int64_t value) {
    // The cut keeps the low 32 bits: negating -2147483648 gives 2147483648, which is stored as
    // -2147483648 again.
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

std::shared_ptr<ActionResult> ActionResult::create(const Json& response) {
    return createWithApiResponse<ActionResult>(response);
}

std::shared_ptr<ActionResult> ActionResult::create() {
    return std::make_shared<ActionResult>();
}

const FieldMap<ActionResult>& ActionResult::GetFieldMapHelper() {
    using A = ActionResult;
    // Keys and members don't always match by name: "pet_cost" and "forage_cost" fill petEnergyCost
    // and forageEnergyCost.
    static const FieldMap<ActionResult> map{
        {"failure", &A::setText<&A::failure>},
        {"reason", &A::setText<&A::reason>},
        {"money", &A::setText<&A::money>},
        {"respect_points", &A::setText<&A::respectPoints>},
        {"hp", &A::setText<&A::hp>},
        {"hp_max", &A::setText<&A::hpMax>},
        {"hp_max_boost", &A::setText<&A::hpMaxBoost>},
        {"energy", &A::setText<&A::energy>},
        {"energy_max", &A::setText<&A::energyMax>},
        {"energy_refresh_seconds", &A::setText<&A::energyRefreshSeconds>},
        {"atk", &A::setText<&A::atk>},
        {"def", &A::setText<&A::def>},
        {"mood", &A::setText<&A::mood>},
        {"level", &A::setText<&A::level>},
        {"exp", &A::setText<&A::exp>},
        {"new_exp", &A::setText<&A::newExp>},
        {"exp_next_level", &A::setText<&A::expNextLevel>},
        {"flag_won_battle", &A::setText<&A::flagWonBattle>},
        {"flag_died", &A::setText<&A::flagDied>},
        {"job_name", &A::setText<&A::jobName>},
        {"opponent_name", &A::setText<&A::opponentName>},
        {"dealt_hp", &A::setText<&A::dealtHp>},
        {"message", &A::setText<&A::message>},
        {"formatted_response", &A::setText<&A::formattedResponse>},
        {"formatted_response_width", &A::setText<&A::formattedResponseWidth>},
        {"formatted_response_height", &A::setText<&A::formattedResponseHeight>},
        {"item", &A::setItemWithApiResponse},
        {"revive_seconds", &A::setText<&A::reviveSeconds>},
        {"revive_cost", &A::setText<&A::reviveCost>},
        {"new_challenger", &A::setNewChallengerWithApiResponse},
        {"battle_id", &A::setText<&A::battleId>},
        {"pet_cost", &A::setText<&A::petEnergyCost>},
        {"forage_cost", &A::setText<&A::forageEnergyCost>},
        {"income", &A::setText<&A::income>},
        {"bank_funds", &A::setText<&A::bankFunds>},
        {"fbTemplateItem", &A::setFbTemplateItem},
        {"fb_required_extended_permission", &A::setText<&A::fbRequiredExtendedPermission>},
        {"posse_size", &A::setText<&A::posseSize>},
        {"posse_size_boost", &A::setText<&A::posseSizeBoost>},
        {"correct_hp", &A::setText<&A::correctHp>},
        {"correct_energy", &A::setText<&A::correctEnergy>},
        {"correct_money", &A::setText<&A::correctMoney>},
    };
    return map;
}

void ActionResult::setItemWithApiResponse(const Json& value) {
    item = Item::create(value);
}

void ActionResult::setNewChallengerWithApiResponse(const Json& value) {
    newChallenger = Animal::create(value);
}

void ActionResult::setFbTemplateItem(const Json& value) {
    // Copies the JSON, so the record doesn't depend on the response's lifetime. The pointer being
    // set is what hasFacebookDialog() tests, whatever the JSON holds.
    fbTemplateItem = std::make_shared<const Json>(value);
}

bool ActionResult::hasFacebookDialog() const {
    return fbTemplateItem != nullptr || !RecordFields::isEmpty(fbRequiredExtendedPermission);
}

// Reads each text as a number, negates it and writes it back, so hp "-12" becomes "12". Afterwards
// each of these fields holds a text, even one that was absent before, and
// Animal::updateWithActionResult() will then apply it.
void ActionResult::invert() {
    for (Field field : kInvertedFields)
        this->*field = numberText(-static_cast<int64_t>(RecordFields::int32(this->*field)));
}

// The other record stays unchanged. Fields outside the list, such as money or exp, keep this
// record's own value and don't take the other's. With hp "-5" here and "-7" there, this record
// ends with "-12".
void ActionResult::mergeWithActionResult(const ActionResult& other) {
    for (Field field : kMergedFields) {
        this->*field = numberText(static_cast<int64_t>(RecordFields::int32(this->*field)) +
                                  RecordFields::int32(other.*field));
    }
}
