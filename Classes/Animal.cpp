/*
 * Holds a pet's state and the two ways it changes: a server record, whose keys the field map
 * routes to converting setters, and an ActionResult, whose present fields are added to or put in
 * place of the current values. Most setters end in change(), which stores the value and tells the
 * observers of that key path. An action's health, energy and mood are clamped, balances stop at
 * their limits, and other signed sums wrap at 32 bits. Observers are registered for the whole list
 * in properties(), so a key path has to stand there to reach them.
 */
#include "Animal.h"

#include <algorithm>
#include <limits>

#include "ActionResult.h"
#include "AnimalType.h"
#include "Item.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"

namespace {

// Money and bank funds are unsigned 64-bit balances. A value below zero is no balance at all, so it
// stops at zero instead of wrapping round into a fortune; a gain past the top stops at the top.
uint64_t balanceFrom(int64_t value) {
    return value < 0 ? 0 : static_cast<uint64_t>(value);
}

// Saturates at both ends: a balance of 3 with a change of -5 gives 0, and 100 with -30 gives 70.
uint64_t changedBalance(uint64_t balance, int64_t change) {
    if (change < 0) {
        // Adding 1 before negating avoids overflow for the lowest int64_t, whose positive
        // counterpart doesn't fit the type. For -5 it is -(-4) + 1 = 5.
        const uint64_t loss = static_cast<uint64_t>(-(change + 1)) + 1;
        return loss >= balance ? 0 : balance - loss;
    }
    const uint64_t gain = static_cast<uint64_t>(change);
    // Compares with the room left below the maximum, because the sum itself would already have
    // wrapped.
    return balance > std::numeric_limits<uint64_t>::max() - gain ? std::numeric_limits<uint64_t>::max()
                                                                 : balance + gain;
}

// Stats add in 32 bits and wrap as they always have; the sum is taken wide so that it is well defined.
int32_t sum32(int32_t value, int32_t change) {
    // 2147483647 plus 1 comes out as -2147483648.
    return static_cast<int32_t>(static_cast<int64_t>(value) + static_cast<int64_t>(change));
}

}  // namespace

// A new pet has no observers, so filling it from the response notifies nobody. It already belongs
// to a shared pointer while the setters run.
std::shared_ptr<Animal> Animal::create(const Json& response) {
    auto animal = std::make_shared<Animal>();
    animal->initWithApiResponse(response);
    return animal;
}

const FieldMap<Animal>& Animal::GetFieldMapHelper() {
    using A = Animal;
    // One table serves all pets, and its entries are member pointers called on the record being
    // filled. Text fields go through setTextWith; numbers, flags and nested items have setters of
    // their own. Note that "auto_revive_total_seconds" fills reviveSeconds and "mood_string" fills
    // moodText.
    static const FieldMap<Animal> map{
        {"id", &A::setTextWith<&A::setAnimalId>},
        {"animal_type_id", &A::setTextWith<&A::setAnimalTypeId>},
        {"animal_type_name", &A::setTextWith<&A::setAnimalTypeName>},
        {"user_id", &A::setTextWith<&A::setUserId>},
        {"created", &A::setTextWith<&A::setCreated>},
        {"name", &A::setTextWith<&A::setName>},
        {"level", &A::setLevelWithString},
        {"posse_size", &A::setPosseSizeWithString},
        {"hp", &A::setHpWithString},
        {"hp_max", &A::setHpMaxWithString},
        {"hp_max_boost", &A::setHpMaxBoostWithString},
        {"energy", &A::setEnergyWithString},
        {"energy_max", &A::setEnergyMaxWithString},
        {"energy_max_boost", &A::setEnergyMaxBoostWithString},
        {"mood", &A::setMoodWithString},
        {"mood_string", &A::setTextWith<&A::setMoodText>},
        {"atk", &A::setAtkWithString},
        {"atk_boost", &A::setAtkBoostWithString},
        {"def", &A::setDefWithString},
        {"def_boost", &A::setDefBoostWithString},
        {"exp", &A::setExperienceWithString},
        {"exp_next_level", &A::setExpNextLevelWithString},
        {"exp_total", &A::setExpTotalWithString},
        {"money", &A::setMoneyWithString},
        {"bank_funds", &A::setBankFundsWithString},
        {"image", &A::setTextWith<&A::setImage>},
        {"image_square_50", &A::setTextWith<&A::setImageSquare50>},
        {"image_square_75", &A::setTextWith<&A::setImageSquare75>},
        {"image_square_100", &A::setTextWith<&A::setImageSquare100>},
        {"image_square_150", &A::setTextWith<&A::setImageSquare150>},
        {"respect_points", &A::setRespectPointsWithString},
        {"hospital_cost", &A::setTextWith<&A::setHospitalCost>},
        {"friend_code", &A::setTextWith<&A::setFriendCode>},
        {"pet_energy_cost", &A::setTextWith<&A::setPetEnergyCost>},
        {"forage_energy_cost", &A::setTextWith<&A::setForageEnergyCost>},
        {"wins", &A::setTextWith<&A::setWins>},
        {"losses", &A::setTextWith<&A::setLosses>},
        {"passive_wins", &A::setTextWith<&A::setPassiveWins>},
        {"passive_losses", &A::setTextWith<&A::setPassiveLosses>},
        {"run_away_times", &A::setTextWith<&A::setRanAwayTimes>},
        {"achievements", &A::setTextWith<&A::setAchievements>},
        {"energy_initial_seconds_to_refresh", &A::setTextWith<&A::setEnergyInitialSecondsToRefresh>},
        {"rank", &A::setTextWith<&A::setRank>},
        {"hp_initial_seconds_to_refresh", &A::setTextWith<&A::setHpInitialSecondsToRefresh>},
        {"money_refresh_seconds", &A::setMoneyRefreshSecondsWithString},
        {"bank_deposit_percentage", &A::setTextWith<&A::setBankDepositPercentage>},
        {"bank_withdrawal_percentage", &A::setTextWith<&A::setBankWithdrawalPercentage>},
        {"weapon", &A::setWeaponWithApiResponse},
        {"armor", &A::setArmorWithApiResponse},
        {"accessory_1", &A::setAccessory1WithApiResponse},
        {"accessory_2", &A::setAccessory2WithApiResponse},
        {"background", &A::setBackgroundWithApiResponse},
        {"invite_count", &A::setInviteCountWithNumber},
        {"is_boss", &A::setIsBossWithString},
        {"hp_refresh_seconds", &A::setHpRefreshSecondsWithString},
        {"energy_refresh_seconds", &A::setEnergyRefreshSecondsWithString},
        {"auto_revive_total_seconds", &A::setReviveSecondsWithNumber},
        {"money_initial_seconds_to_refresh", &A::setTextWith<&A::setMoneyInitialSecondsToRefresh>},
        {"income", &A::setIncomeWithString},
    };
    return map;
}

// A base of 100 with a boost of 20 allows 120. The two parts are stored apart, so either can
// change alone.
int32_t Animal::maxHp() const {
    return sum32(hpMax_, hpMaxBoost_);
}
int32_t Animal::maxEnergy() const {
    return sum32(energyMax_, energyMaxBoost_);
}

void Animal::setHp(int32_t value) {
    // std::clamp needs a lower bound no greater than the upper one, so a negative maximum counts
    // as 0. With a maximum of 120, 150 becomes 120 and -5 becomes 0.
    change("hp", hp_, std::clamp(value, 0, std::max(0, maxHp())));
}

void Animal::setEnergy(int32_t value) {
    // The maximum is read at this moment, so it has to be up to date before energy is set;
    // lowering it later doesn't reduce the stored energy.
    change("energy", energy_, std::clamp(value, 0, std::max(0, maxEnergy())));
}

void Animal::setMood(int32_t value) {
    change("mood", mood_, std::clamp(value, 0, 100));
}

void Animal::setAnimalType(std::shared_ptr<AnimalType> value) {
    change("animalType", animalType_, std::move(value));
}

void Animal::setWeapon(std::shared_ptr<Item> value) {
    change("weapon", weapon_, std::move(value));
}

void Animal::setArmor(std::shared_ptr<Item> value) {
    change("armor", armor_, std::move(value));
}

void Animal::setAccessory1(std::shared_ptr<Item> value) {
    change("accessory1", accessory1_, std::move(value));
}

void Animal::setAccessory2(std::shared_ptr<Item> value) {
    change("accessory2", accessory2_, std::move(value));
}

void Animal::setBackground(std::shared_ptr<Item> value) {
    change("background", background_, std::move(value));
}

void Animal::setLevelWithString(const Json& value) {
    setLevel(intValue(value));
}
void Animal::setPosseSizeWithString(const Json& value) {
    setPosseSize(intValue(value));
}
// The server's health and energy may lie above the maximum (a boost that has just gone); they are kept
// as sent, and only later changes are clamped.
void Animal::setHpWithString(const Json& value) {
    // Writes the field directly instead of through the virtual setHp(), so a subclass's override
    // doesn't run for this value either.
    change("hp", hp_, intValue(value));
}
void Animal::setHpMaxWithString(const Json& value) {
    setHpMax(intValue(value));
}
void Animal::setHpMaxBoostWithString(const Json& value) {
    setHpMaxBoost(intValue(value));
}
void Animal::setEnergyWithString(const Json& value) {
    change("energy", energy_, intValue(value));
}
void Animal::setEnergyMaxWithString(const Json& value) {
    setEnergyMax(intValue(value));
}
void Animal::setEnergyMaxBoostWithString(const Json& value) {
    setEnergyMaxBoost(intValue(value));
}
void Animal::setEnergyRefreshSecondsWithString(const Json& value) {
    setEnergyRefreshSeconds(intValue(value));
}
void Animal::setMoodWithString(const Json& value) {
    // Unlike health and energy, the server's mood goes through the clamp to 0..100.
    setMood(intValue(value));
}
void Animal::setAtkWithString(const Json& value) {
    setAtk(intValue(value));
}
void Animal::setAtkBoostWithString(const Json& value) {
    setAtkBoost(intValue(value));
}
void Animal::setDefWithString(const Json& value) {
    setDef(intValue(value));
}
void Animal::setDefBoostWithString(const Json& value) {
    setDefBoost(intValue(value));
}
void Animal::setExperienceWithString(const Json& value) {
    setExperience(static_cast<uint32_t>(intValue(value)));
}
void Animal::setExpNextLevelWithString(const Json& value) {
    setExpNextLevel(static_cast<uint32_t>(intValue(value)));
}
void Animal::setExpTotalWithString(const Json& value) {
    setExpTotal(static_cast<uint32_t>(intValue(value)));
}
// Balances are read whole: a pet richer than the 32-bit range must show its real money.
void Animal::setMoneyWithString(const Json& value) {
    setMoney(balanceFrom(longLongValue(value)));
}
void Animal::setBankFundsWithString(const Json& value) {
    setBankFunds(balanceFrom(longLongValue(value)));
}
void Animal::setRespectPointsWithString(const Json& value) {
    setRespectPoints(intValue(value));
}
void Animal::setReviveSecondsWithNumber(const Json& value) {
    setReviveSeconds(intValue(value));
}
void Animal::setHpRefreshSecondsWithString(const Json& value) {
    setHpRefreshSeconds(intValue(value));
}
void Animal::setIncomeWithString(const Json& value) {
    setIncome(intValue(value));
}
void Animal::setMoneyRefreshSecondsWithString(const Json& value) {
    setMoneyRefreshSeconds(intValue(value));
}
void Animal::setInviteCountWithNumber(const Json& value) {
    setInviteCount(intValue(value));
}
void Animal::setIsBossWithString(const Json& value) {
    setIsBoss(RecordFields::flag(value));
}

// Shared by the five item slots; the member pointer picks the typed setter, so the slot's
// observers are told as usual. A JSON null returns early and leaves the current item in place.
void Animal::setItemWithApiResponse(const Json& value, void (Animal::*setter)(std::shared_ptr<Item>)) {
    if (value.is_null()) return;
    (this->*setter)(Item::create(value));
}
void Animal::setWeaponWithApiResponse(const Json& value) {
    setItemWithApiResponse(value, &Animal::setWeapon);
}
void Animal::setArmorWithApiResponse(const Json& value) {
    setItemWithApiResponse(value, &Animal::setArmor);
}
void Animal::setAccessory1WithApiResponse(const Json& value) {
    setItemWithApiResponse(value, &Animal::setAccessory1);
}
void Animal::setAccessory2WithApiResponse(const Json& value) {
    setItemWithApiResponse(value, &Animal::setAccessory2);
}
void Animal::setBackgroundWithApiResponse(const Json& value) {
    setItemWithApiResponse(value, &Animal::setBackground);
}
void Animal::setAnimalTypeWithAPIResponse(const Json& value) {
    setAnimalType(AnimalType::create(value));
}

// Absent fields are skipped, so an empty result changes nothing. Present ones go one by one
// through the ordinary setters, so an observer told of one step sees the later ones not yet
// applied. correctHp, correctEnergy and correctMoney aren't read here.
void Animal::updateWithActionResult(const ActionResult& result) {
    using R = RecordFields;
    if (result.money) setMoney(changedBalance(money_, R::int64(result.money)));
    // The maximum has to grow before energy does, since setEnergy() clamps to it. At 10 of 10
    // without a boost, a result of energyMax 2 and energy 2 ends at 12; in the other order energy
    // would stop at 10.
    if (result.energyMax) setEnergyMax(sum32(energyMax_, R::int32(result.energyMax)));
    if (result.energy) setEnergy(sum32(energy_, R::int32(result.energy)));
    // Both parts of the maximum come before health for the same reason: at 100 of 100, a boost of
    // 20 with hp 20 ends at 120.
    if (result.hpMax) setHpMax(sum32(hpMax_, R::int32(result.hpMax)));
    if (result.hpMaxBoost) setHpMaxBoost(sum32(hpMaxBoost_, R::int32(result.hpMaxBoost)));
    if (result.hp) setHp(sum32(hp_, R::int32(result.hp)));
    // The experience after the action wins over the experience gained by it.
    if (result.newExp) {
        setExperience(static_cast<uint32_t>(R::int32(result.newExp)));
    } else if (result.exp) {
        // Unsigned addition wraps modulo 2^32, so a negative gain subtracts: 50 with -10 adds
        // 4294967286 and ends at 40.
        setExperience(experience_ + static_cast<uint32_t>(R::int32(result.exp)));
    }
    if (result.expNextLevel) setExpNextLevel(static_cast<uint32_t>(R::int32(result.expNextLevel)));
    if (result.level) setLevel(R::int32(result.level));
    if (result.atk) setAtk(sum32(atk_, R::int32(result.atk)));
    if (result.def) setDef(sum32(def_, R::int32(result.def)));
    // A change in seconds, not a new absolute value: 300 with -30 gives 270.
    if (result.energyRefreshSeconds) {
        setEnergyRefreshSeconds(sum32(energyRefreshSeconds_, R::int32(result.energyRefreshSeconds)));
    }
    if (result.respectPoints) setRespectPoints(sum32(respectPoints_, R::int32(result.respectPoints)));
    // The revive time and the three costs replace the stored values; the costs are passed on as
    // text without conversion.
    if (result.reviveSeconds) setReviveSeconds(R::int32(result.reviveSeconds));
    if (result.reviveCost) setHospitalCost(result.reviveCost);
    if (result.petEnergyCost) setPetEnergyCost(result.petEnergyCost);
    if (result.forageEnergyCost) setForageEnergyCost(result.forageEnergyCost);
    // The clamp applies to the sum, so 95 with 10 ends at 100.
    if (result.mood) setMood(sum32(mood_, R::int32(result.mood)));
    if (result.income) setIncome(sum32(income_, R::int32(result.income)));
    if (result.bankFunds) setBankFunds(changedBalance(bankFunds_, R::int64(result.bankFunds)));
    // With both posse fields present the setter runs twice: a size of 10 with 2 and then 3 ends at
    // 15.
    if (result.posseSize) setPosseSize(sum32(posseSize_, R::int32(result.posseSize)));
    // The pet keeps no boost of its own for its posse: the boost adds to the size itself.
    if (result.posseSizeBoost) setPosseSize(sum32(posseSize_, R::int32(result.posseSizeBoost)));
}

// These names have to match the strings passed to change() exactly, since registration uses the
// list and notification uses the string. reviveSeconds, hpRefreshSeconds, isBoss and the bank
// percentages are not listed; their setters in this class store without notifying. Some names,
// such as timeLeftToRevive, have no setter in this class.
const std::vector<std::string>& Animal::properties() {
    static const std::vector<std::string> paths{
        "animalId",
        "animalTypeId",
        "animalTypeName",
        "userId",
        "created",
        "name",
        "level",
        "posseSize",
        "hpMax",
        "hpMaxBoost",
        "hp",
        "energyMax",
        "energyMaxBoost",
        "energyRefreshSeconds",
        "energy",
        "mood",
        "atk",
        "atkBoost",
        "def",
        "defBoost",
        "experience",
        "expNextLevel",
        "expTotal",
        "money",
        "weapon",
        "background",
        "armor",
        "accessory1",
        "accessory2",
        "animalType",
        "moodText",
        "respectPoints",
        "timeLeftToEnergyRefresh",
        "timeLeftToHpRefresh",
        "timeLeftToRevive",
        "hospitalCost",
        "friendCode",
        "petEnergyCost",
        "forageEnergyCost",
        "inviteCount",
        "achievements",
        "rank",
        "image",
        "imageSquare50",
        "imageSquare75",
        "imageSquare100",
        "imageSquare150",
        "wins",
        "losses",
        "passiveWins",
        "passiveLosses",
        "ranAwayTimes",
        "energyInitialSecondsToRefresh",
        "hpInitialSecondsToRefresh",
        "income",
        "moneyRefreshSeconds",
        "moneyInitialSecondsToRefresh",
        "timeLeftToMoneyRefresh",
        "bankFunds",
    };
    return paths;
}

// Keeps a weak entry for later sweeps and registers the observer once per key path. Registering
// the same observer again adds a second entry, because nothing here checks for duplicates.
void Animal::registerObserverToAllProperties(const std::shared_ptr<KeyValueObserver>& observer) {
    if (!observer) return;
    observers_.push_back(observer);
    for (const auto& path : properties()) addObserver(observer, path);
}

void Animal::unregisterObserver(const KeyValueObserver* observer) {
    removeObserver(observer);
    // Also drops entries whose observer is gone, and every duplicate entry of this one.
    std::erase_if(observers_, [observer](const std::weak_ptr<KeyValueObserver>& entry) {
        auto live = entry.lock();
        return !live || live.get() == observer;
    });
}

void Animal::cleanup() {
    // Starts again from the front each time, because unregisterObserver() may erase several
    // entries and would invalidate an iterator. Each pass removes at least the front entry, so the
    // loop ends.
    while (!observers_.empty()) {
        // The locked pointer keeps the observer alive until it is unregistered.
        auto first = observers_.front().lock();
        if (first) {
            unregisterObserver(first.get());
        } else {
            observers_.erase(observers_.begin());
        }
    }
    RunLoop::main().cancelPerforms(this);
}
