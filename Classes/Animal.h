/*
 * Declares a pet as a record that can be both filled from JSON and observed. JSON values enter
 * through converting setters, which in most cases call the typed ones; most of those pass through
 * change(), which stores the value and notifies. Subclasses extend the behaviour by overriding the
 * virtual setters, updateWithActionResult() and cleanup(). The getters compute nothing, apart from
 * maxHp() and maxEnergy(). With the typed setters, the maximum of health or energy has to be set
 * before the amount, because the amount is clamped at the moment it is set.
 */
#pragma once
// Any pet the client shows: the player's own, opponents, posse members, players in the top lists.
// Screens learn of every change to a pet by observing it: each setter of an observed field tells every
// observer, synchronously, the key path with the old and the new value.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "RecordFields.h"
#include "platform/foundation/KeyValueObserving.h"

// Named here by reference or shared pointer alone, so these declarations suffice; code that uses
// their members includes the full headers.
class ActionResult;
class AnimalType;
class Item;

// Can be used as it is or extended through its virtual members. Pets live in shared pointers:
// create() returns one, and shared_from_this() works only for a pet owned that way.
class Animal : public FieldMappedRecord<Animal>,
               public KeyValueObservable,
               public std::enable_shared_from_this<Animal> {
public:
    static std::shared_ptr<Animal> create(const Json& response);
    // Setters are stored as member pointers, so a virtual one that a converting setter calls still
    // reaches a subclass's override.
    static const FieldMap<Animal>& GetFieldMapHelper();
    ~Animal() override = default;

    // Applies a game action's outcome: changes are added, absolute values replace.
    virtual void updateWithActionResult(const ActionResult& result);

    // Observers are not held: one that goes away is dropped and never called.
    void registerObserverToAllProperties(const std::shared_ptr<KeyValueObserver>& observer);
    // Matches by address and, in the same sweep, drops entries whose observer no longer exists.
    void unregisterObserver(const KeyValueObserver* observer);
    // Drops every observer and every delayed message still pending for this pet.
    virtual void cleanup();
    // Counts list entries: one whose observer is gone still counts until the next
    // unregisterObserver() or cleanup(), and an observer registered twice counts twice.
    size_t observerCount() const { return observers_.size(); }

    // The sum of base and boost, taken in 32 bits; it may be negative if the parts are, and the
    // clamping setters then treat it as 0.
    int32_t maxHp() const;
    int32_t maxEnergy() const;

    // Typed setters; those with rules clamp, the rest store the value unchanged.
    void setAnimalId(Text value) { change("animalId", animalId_, std::move(value)); }
    void setAnimalTypeId(Text value) { change("animalTypeId", animalTypeId_, std::move(value)); }
    void setAnimalTypeName(Text value) { change("animalTypeName", animalTypeName_, std::move(value)); }
    void setUserId(Text value) { change("userId", userId_, std::move(value)); }
    void setCreated(Text value) { change("created", created_, std::move(value)); }
    void setName(Text value) { change("name", name_, std::move(value)); }
    virtual void setLevel(int32_t value) { change("level", level_, value); }
    void setPosseSize(int32_t value) { change("posseSize", posseSize_, value); }
    // Clamps to 0..maxHp(), so call it after setHpMax() and setHpMaxBoost() when they change
    // together.
    virtual void setHp(int32_t value);
    // Leaves the current health alone: lowering the maximum from 100 to 80 keeps a health of 100
    // until the next setHp().
    void setHpMax(int32_t value) { change("hpMax", hpMax_, value); }
    void setHpMaxBoost(int32_t value) { change("hpMaxBoost", hpMaxBoost_, value); }
    // Clamps to 0..maxEnergy() in the same way; neither setter of the maximum clamps the amount
    // again.
    virtual void setEnergy(int32_t value);
    void setEnergyMax(int32_t value) { change("energyMax", energyMax_, value); }
    void setEnergyMaxBoost(int32_t value) { change("energyMaxBoost", energyMaxBoost_, value); }
    virtual void setEnergyRefreshSeconds(int32_t value) {
        change("energyRefreshSeconds", energyRefreshSeconds_, value);
    }
    // Clamps to 0..100: 130 becomes 100.
    void setMood(int32_t value);
    void setMoodText(Text value) { change("moodText", moodText_, std::move(value)); }
    void setAtk(int32_t value) { change("atk", atk_, value); }
    void setAtkBoost(int32_t value) { change("atkBoost", atkBoost_, value); }
    void setDef(int32_t value) { change("def", def_, value); }
    void setDefBoost(int32_t value) { change("defBoost", defBoost_, value); }
    void setExperience(uint32_t value) { change("experience", experience_, value); }
    void setExpNextLevel(uint32_t value) { change("expNextLevel", expNextLevel_, value); }
    void setExpTotal(uint32_t value) { change("expTotal", expTotal_, value); }
    // Stores the given balance without limits; the stop at zero happens before, where the signed
    // value is turned into an unsigned one.
    void setMoney(uint64_t value) { change("money", money_, value); }
    void setBankFunds(uint64_t value) { change("bankFunds", bankFunds_, value); }
    void setImage(Text value) { change("image", image_, std::move(value)); }
    void setImageSquare50(Text value) { change("imageSquare50", imageSquare50_, std::move(value)); }
    void setImageSquare75(Text value) { change("imageSquare75", imageSquare75_, std::move(value)); }
    void setImageSquare100(Text value) { change("imageSquare100", imageSquare100_, std::move(value)); }
    void setImageSquare150(Text value) { change("imageSquare150", imageSquare150_, std::move(value)); }
    void setRespectPoints(int32_t value) { change("respectPoints", respectPoints_, value); }
    // Stores without notifying, as setHpRefreshSeconds() and setIsBoss() do: reviveSeconds is not
    // an observed key path, so a screen has to read the getter.
    virtual void setReviveSeconds(int32_t value) { reviveSeconds_ = value; }
    void setHospitalCost(Text value) { change("hospitalCost", hospitalCost_, std::move(value)); }
    void setFriendCode(Text value) { change("friendCode", friendCode_, std::move(value)); }
    void setPetEnergyCost(Text value) { change("petEnergyCost", petEnergyCost_, std::move(value)); }
    void setForageEnergyCost(Text value) { change("forageEnergyCost", forageEnergyCost_, std::move(value)); }
    void setWins(Text value) { change("wins", wins_, std::move(value)); }
    void setLosses(Text value) { change("losses", losses_, std::move(value)); }
    void setPassiveWins(Text value) { change("passiveWins", passiveWins_, std::move(value)); }
    void setPassiveLosses(Text value) { change("passiveLosses", passiveLosses_, std::move(value)); }
    void setRanAwayTimes(Text value) { change("ranAwayTimes", ranAwayTimes_, std::move(value)); }
    void setAchievements(Text value) { change("achievements", achievements_, std::move(value)); }
    void setEnergyInitialSecondsToRefresh(Text value) {
        change("energyInitialSecondsToRefresh", energyInitialSecondsToRefresh_, std::move(value));
    }
    void setRank(Text value) { change("rank", rank_, std::move(value)); }
    virtual void setHpRefreshSeconds(int32_t value) { hpRefreshSeconds_ = value; }
    void setHpInitialSecondsToRefresh(Text value) {
        change("hpInitialSecondsToRefresh", hpInitialSecondsToRefresh_, std::move(value));
    }
    virtual void setMoneyInitialSecondsToRefresh(Text value) {
        change("moneyInitialSecondsToRefresh", moneyInitialSecondsToRefresh_, std::move(value));
    }
    virtual void setIncome(int32_t value) { change("income", income_, value); }
    void setMoneyRefreshSeconds(int32_t value) { change("moneyRefreshSeconds", moneyRefreshSeconds_, value); }
    // Neither bank percentage is observed; both are kept as the text that was set.
    void setBankDepositPercentage(Text value) { bankDepositPercentage_ = std::move(value); }
    void setBankWithdrawalPercentage(Text value) { bankWithdrawalPercentage_ = std::move(value); }
    // Takes the pointer by value and moves it into the field, so the pet shares ownership; null
    // clears it. The item setters below work alike.
    void setAnimalType(std::shared_ptr<AnimalType> value);
    void setWeapon(std::shared_ptr<Item> value);
    void setArmor(std::shared_ptr<Item> value);
    void setAccessory1(std::shared_ptr<Item> value);
    void setAccessory2(std::shared_ptr<Item> value);
    void setBackground(std::shared_ptr<Item> value);
    virtual void setInviteCount(int32_t value) { change("inviteCount", inviteCount_, value); }
    void setIsBoss(bool value) { isBoss_ = value; }

    // The setters the field map names: they convert what the server sent and pass it to the typed setter.
    void setLevelWithString(const Json& value);
    void setPosseSizeWithString(const Json& value);
    // Skips the clamp of setHp(), and the override of a subclass, by storing the converted value
    // directly; setEnergyWithString() does the same.
    void setHpWithString(const Json& value);
    void setHpMaxWithString(const Json& value);
    void setHpMaxBoostWithString(const Json& value);
    void setEnergyWithString(const Json& value);
    void setEnergyMaxWithString(const Json& value);
    void setEnergyMaxBoostWithString(const Json& value);
    void setEnergyRefreshSecondsWithString(const Json& value);
    void setMoodWithString(const Json& value);
    void setAtkWithString(const Json& value);
    void setAtkBoostWithString(const Json& value);
    void setDefWithString(const Json& value);
    void setDefBoostWithString(const Json& value);
    void setExperienceWithString(const Json& value);
    void setExpNextLevelWithString(const Json& value);
    void setExpTotalWithString(const Json& value);
    // Reads 64 bits and turns a negative number into 0, as setBankFundsWithString() does; the
    // other numeric setters go through intValue().
    void setMoneyWithString(const Json& value);
    void setBankFundsWithString(const Json& value);
    void setRespectPointsWithString(const Json& value);
    void setReviveSecondsWithNumber(const Json& value);
    void setHpRefreshSecondsWithString(const Json& value);
    void setIncomeWithString(const Json& value);
    void setMoneyRefreshSecondsWithString(const Json& value);
    void setInviteCountWithNumber(const Json& value);
    void setIsBossWithString(const Json& value);
    // For each of the five item setters a JSON null leaves the slot as it was.
    void setWeaponWithApiResponse(const Json& value);
    void setArmorWithApiResponse(const Json& value);
    void setAccessory1WithApiResponse(const Json& value);
    void setAccessory2WithApiResponse(const Json& value);
    void setBackgroundWithApiResponse(const Json& value);
    void setAnimalTypeWithAPIResponse(const Json& value);
    // Adapts a typed text setter to the Json signature the field map needs. The setter is a
    // template argument, so each one gets its own function, and calling through the pointer still
    // honours overrides of virtual setters such as setMoneyInitialSecondsToRefresh().
    template <void (Animal::*setter)(Text)>
    void setTextWith(const Json& value) {
        (this->*setter)(RecordFields::text(value));
    }

    // References returned by the getters refer to the live field, so a later setter changes what
    // they show; copy the value to keep it.
    const Text& animalId() const { return animalId_; }
    const Text& animalTypeId() const { return animalTypeId_; }
    const Text& animalTypeName() const { return animalTypeName_; }
    const Text& userId() const { return userId_; }
    const Text& created() const { return created_; }
    const Text& name() const { return name_; }
    int32_t level() const { return level_; }
    int32_t posseSize() const { return posseSize_; }
    // Can exceed maxHp() after a value sent by the server or after the maximum was lowered.
    int32_t hp() const { return hp_; }
    int32_t hpMax() const { return hpMax_; }
    int32_t hpMaxBoost() const { return hpMaxBoost_; }
    int32_t energy() const { return energy_; }
    int32_t energyMax() const { return energyMax_; }
    int32_t energyMaxBoost() const { return energyMaxBoost_; }
    int32_t energyRefreshSeconds() const { return energyRefreshSeconds_; }
    int32_t mood() const { return mood_; }
    const Text& moodText() const { return moodText_; }
    int32_t atk() const { return atk_; }
    int32_t atkBoost() const { return atkBoost_; }
    int32_t def() const { return def_; }
    int32_t defBoost() const { return defBoost_; }
    uint32_t experience() const { return experience_; }
    uint32_t expNextLevel() const { return expNextLevel_; }
    uint32_t expTotal() const { return expTotal_; }
    uint64_t money() const { return money_; }
    uint64_t bankFunds() const { return bankFunds_; }
    const Text& image() const { return image_; }
    const Text& imageSquare50() const { return imageSquare50_; }
    const Text& imageSquare75() const { return imageSquare75_; }
    const Text& imageSquare100() const { return imageSquare100_; }
    const Text& imageSquare150() const { return imageSquare150_; }
    int32_t respectPoints() const { return respectPoints_; }
    int32_t reviveSeconds() const { return reviveSeconds_; }
    const Text& hospitalCost() const { return hospitalCost_; }
    const Text& friendCode() const { return friendCode_; }
    const Text& petEnergyCost() const { return petEnergyCost_; }
    const Text& forageEnergyCost() const { return forageEnergyCost_; }
    const Text& wins() const { return wins_; }
    const Text& losses() const { return losses_; }
    const Text& passiveWins() const { return passiveWins_; }
    const Text& passiveLosses() const { return passiveLosses_; }
    const Text& ranAwayTimes() const { return ranAwayTimes_; }
    const Text& achievements() const { return achievements_; }
    const Text& energyInitialSecondsToRefresh() const { return energyInitialSecondsToRefresh_; }
    const Text& rank() const { return rank_; }
    int32_t hpRefreshSeconds() const { return hpRefreshSeconds_; }
    const Text& hpInitialSecondsToRefresh() const { return hpInitialSecondsToRefresh_; }
    const Text& moneyInitialSecondsToRefresh() const { return moneyInitialSecondsToRefresh_; }
    int32_t income() const { return income_; }
    int32_t moneyRefreshSeconds() const { return moneyRefreshSeconds_; }
    const Text& bankDepositPercentage() const { return bankDepositPercentage_; }
    const Text& bankWithdrawalPercentage() const { return bankWithdrawalPercentage_; }
    // May be null, as may each item below, until a setter has run.
    const std::shared_ptr<AnimalType>& animalType() const { return animalType_; }
    const std::shared_ptr<Item>& weapon() const { return weapon_; }
    const std::shared_ptr<Item>& armor() const { return armor_; }
    const std::shared_ptr<Item>& accessory1() const { return accessory1_; }
    const std::shared_ptr<Item>& accessory2() const { return accessory2_; }
    const std::shared_ptr<Item>& background() const { return background_; }
    int32_t inviteCount() const { return inviteCount_; }
    bool isBoss() const { return isBoss_; }

    // The key paths every observer is registered for.
    static const std::vector<std::string>& properties();

protected:
    // The setter of an observed field; the player's pet uses it for the fields it adds.
    template <class Value>
    void change(std::string_view keyPath, Value& field, Value value) {
        // Without an observer for this key path the old and new values needn't be converted, which
        // saves that work when an unobserved pet is filled.
        if (!hasObservers(keyPath)) {
            field = std::move(value);
            return;
        }
        // Has to be taken before the assignment, which overwrites the old value.
        ObservedValue oldValue = observed(field);
        field = std::move(value);
        // The field already holds the new value when observers are called, so a getter read inside
        // one agrees with the notification. There is no test for equality: setting level 5 over 5
        // also notifies.
        notifyObservers(keyPath, oldValue, observed(field));
    }

private:
    template <class Value>
    static ObservedValue observed(const Value& value) {
        // Covers the numbers and shared pointers; a Text takes the overload below.
        return observedForm(value);
    }
    // A plain overload is preferred to the template for a Text, so an absent one is reported as a
    // default ObservedValue instead of being dereferenced.
    static ObservedValue observed(const Text& value) {
        return value ? observedForm(*value) : ObservedValue();
    }

    void setItemWithApiResponse(const Json& value, void (Animal::*setter)(std::shared_ptr<Item>));

    // Each Text field can be absent, so readers have to test it before dereferencing.
    Text animalId_;
    Text animalTypeId_;
    Text animalTypeName_;
    Text userId_;
    Text created_;
    Text name_;
    // Numbers start at 0, so a field the server left out can't be told from one it sent as 0.
    int32_t level_ = 0;
    int32_t posseSize_ = 0;
    int32_t hp_ = 0;
    int32_t hpMax_ = 0;
    int32_t hpMaxBoost_ = 0;
    int32_t energy_ = 0;
    int32_t energyMax_ = 0;
    int32_t energyMaxBoost_ = 0;
    int32_t energyRefreshSeconds_ = 0;
    int32_t mood_ = 0;
    Text moodText_;
    int32_t atk_ = 0;
    int32_t atkBoost_ = 0;
    int32_t def_ = 0;
    int32_t defBoost_ = 0;
    uint32_t experience_ = 0;
    uint32_t expNextLevel_ = 0;
    uint32_t expTotal_ = 0;
    // Unsigned, so an action's signed changes go through changedBalance() rather than plain
    // addition.
    uint64_t money_ = 0;
    uint64_t bankFunds_ = 0;
    Text image_;
    Text imageSquare50_;
    Text imageSquare75_;
    Text imageSquare100_;
    Text imageSquare150_;
    int32_t respectPoints_ = 0;
    int32_t reviveSeconds_ = 0;
    Text hospitalCost_;
    Text friendCode_;
    Text petEnergyCost_;
    Text forageEnergyCost_;
    Text wins_;
    Text losses_;
    Text passiveWins_;
    Text passiveLosses_;
    Text ranAwayTimes_;
    Text achievements_;
    Text energyInitialSecondsToRefresh_;
    Text rank_;
    int32_t hpRefreshSeconds_ = 0;
    Text hpInitialSecondsToRefresh_;
    Text moneyInitialSecondsToRefresh_;
    int32_t income_ = 0;
    int32_t moneyRefreshSeconds_ = 0;
    Text bankDepositPercentage_;
    Text bankWithdrawalPercentage_;
    std::shared_ptr<AnimalType> animalType_;
    std::shared_ptr<Item> weapon_;
    std::shared_ptr<Item> armor_;
    std::shared_ptr<Item> accessory1_;
    std::shared_ptr<Item> accessory2_;
    std::shared_ptr<Item> background_;
    // Weak, so the list doesn't keep screens alive; entries of vanished observers stay until a
    // sweep by unregisterObserver() or cleanup().
    std::vector<std::weak_ptr<KeyValueObserver>> observers_;
    int32_t inviteCount_ = 0;
    bool isBoss_ = false;
};
