/*
 * Checks the pet record from end to end: reading it from an answer, bounding values in its
 * setters, applying action results and telling observers. Data enters through Animal::create,
 * changes through setters or updateWithActionResult, and is read back through getters; a change to
 * an observed property also reaches the registered observers with its key path and its old and new
 * values. Tables of cases use member pointers or small reader functions so that one loop can check
 * different fields. The last test works on the main run loop, which it must put back as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ActionResult.h"
#include "Animal.h"
#include "Item.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "support/PetAnswers.h"

namespace {

TEST(AnimalRecord, ReadsEveryKeyOfAFullAnswer) {
    // The expected values mirror the answer built in support/PetAnswers.h, so a change there has
    // to be matched here.
    const auto pet = Animal::create(fullPetAnswer());
    EXPECT_EQ(pet->animalId(), "501");
    EXPECT_EQ(pet->animalTypeId(), "3");
    EXPECT_EQ(pet->animalTypeName(), "Fox");
    EXPECT_EQ(pet->userId(), "77");
    EXPECT_EQ(pet->created(), "2009-06-01");
    EXPECT_EQ(pet->name(), "Rusty");
    EXPECT_EQ(pet->level(), 12);
    EXPECT_EQ(pet->posseSize(), 8);
    EXPECT_EQ(pet->hp(), 140) << "health above the maximum is kept as sent";
    EXPECT_EQ(pet->hpMax(), 100);
    EXPECT_EQ(pet->hpMaxBoost(), 20);
    EXPECT_EQ(pet->energy(), 9);
    EXPECT_EQ(pet->energyMax(), 10);
    EXPECT_EQ(pet->energyMaxBoost(), 5);
    EXPECT_EQ(pet->energyRefreshSeconds(), 300);
    EXPECT_EQ(pet->mood(), 55);
    EXPECT_EQ(pet->moodText(), "Happy");
    EXPECT_EQ(pet->atk(), 14);
    EXPECT_EQ(pet->atkBoost(), 3);
    EXPECT_EQ(pet->def(), 11);
    EXPECT_EQ(pet->defBoost(), 2);
    EXPECT_EQ(pet->experience(), 420u);
    EXPECT_EQ(pet->expNextLevel(), 500u);
    EXPECT_EQ(pet->expTotal(), 9000u);
    // 3000000000 is too large for a signed 32-bit number, and 9000000000 is too large for an
    // unsigned one as well.
    EXPECT_EQ(pet->money(), 3000000000u);
    EXPECT_EQ(pet->bankFunds(), 9000000000u);
    EXPECT_EQ(pet->image(), "http://pics/501.png");
    EXPECT_EQ(pet->imageSquare50(), "s50");
    EXPECT_EQ(pet->imageSquare75(), "s75");
    EXPECT_EQ(pet->imageSquare100(), "s100");
    EXPECT_EQ(pet->imageSquare150(), "s150");
    EXPECT_EQ(pet->respectPoints(), 6);
    EXPECT_EQ(pet->reviveSeconds(), 900);
    // Getters compared with a quoted text hand the value over as text. That is why costOf further
    // down has to parse this one before comparing it as a number.
    EXPECT_EQ(pet->hospitalCost(), "250");
    EXPECT_EQ(pet->friendCode(), "FOX123");
    EXPECT_EQ(pet->petEnergyCost(), "1");
    EXPECT_EQ(pet->forageEnergyCost(), "2");
    EXPECT_EQ(pet->wins(), "30");
    EXPECT_EQ(pet->losses(), "4");
    EXPECT_EQ(pet->passiveWins(), "7");
    EXPECT_EQ(pet->passiveLosses(), "1");
    EXPECT_EQ(pet->ranAwayTimes(), "2");
    EXPECT_EQ(pet->achievements(), "5");
    EXPECT_EQ(pet->energyInitialSecondsToRefresh(), "120");
    EXPECT_EQ(pet->rank(), "1034");
    EXPECT_EQ(pet->hpRefreshSeconds(), 60);
    EXPECT_EQ(pet->hpInitialSecondsToRefresh(), "45");
    EXPECT_EQ(pet->moneyInitialSecondsToRefresh(), "30");
    EXPECT_EQ(pet->income(), 40);
    EXPECT_EQ(pet->moneyRefreshSeconds(), 3600);
    EXPECT_EQ(pet->bankDepositPercentage(), "10");
    EXPECT_EQ(pet->bankWithdrawalPercentage(), "0");
    ASSERT_NE(pet->weapon(), nullptr);
    EXPECT_EQ(pet->weapon()->name, "Stick");
    ASSERT_NE(pet->armor(), nullptr);
    EXPECT_EQ(pet->armor()->itemId, "a1");
    ASSERT_NE(pet->accessory1(), nullptr);
    EXPECT_EQ(pet->accessory1()->itemId, "c1");
    ASSERT_NE(pet->accessory2(), nullptr);
    EXPECT_EQ(pet->accessory2()->itemId, "c2");
    ASSERT_NE(pet->background(), nullptr);
    EXPECT_EQ(pet->background()->iphoneBackgroundImage, "http://pics/bg.png");
    EXPECT_EQ(pet->animalType(), nullptr) << "the species is never read from the pet's answer";
    EXPECT_EQ(pet->inviteCount(), 3);
    EXPECT_TRUE(pet->isBoss());
    // The effective maximum is the base plus the boost: 100 + 20 for health and 10 + 5 for energy.
    // The health of 140 read above exceeds even this, so reading does not clamp as setHp does.
    EXPECT_EQ(pet->maxHp(), 120);
    EXPECT_EQ(pet->maxEnergy(), 15);
}

struct ReadingCase {
    const char* answer;
    uint64_t money;
    uint64_t bankFunds;
    bool isBoss;
};
// A balance text is read by its leading digits, so "12abc" gives 12, and the largest unsigned
// 64-bit number comes out as INT64_MAX, the top of the signed range. The boss flag is true just
// for the text "1": the number 1, "01" and "true" all give false.
const ReadingCase kReadingCases[] = {
    // A balance beyond the 32-bit range shows whole.
    {R"({"money": "2147483648", "bank_funds": "2147483647"})", 2147483648u, 2147483647u, false},
    {R"({"money": 12345678901, "bank_funds": "18446744073709551615"})", 12345678901u, INT64_MAX, false},
    // A balance below zero is no balance: it never turns into a fortune.
    {R"({"money": "-5", "bank_funds": -1})", 0, 0, false},
    {R"({"money": "12abc", "is_boss": "1"})", 12, 0, true},
    {R"({"money": null, "is_boss": "true"})", 0, 0, false},
    {R"({"is_boss": "01"})", 0, 0, false},
    {R"({"is_boss": 1})", 0, 0, false},
};

TEST(AnimalRecord, ReadsBalancesWholeAndFlagsOnlyFromTheTextOne) {
    for (const auto& c : kReadingCases) {
        const auto pet = Animal::create(Json::parse(c.answer));
        EXPECT_EQ(pet->money(), c.money) << c.answer;
        EXPECT_EQ(pet->bankFunds(), c.bankFunds) << c.answer;
        EXPECT_EQ(pet->isBoss(), c.isBoss) << c.answer;
    }
}

TEST(AnimalRecord, AnswersThatAreNoObjectLeaveThePetUnfilled) {
    // Without an object to read from, creation still succeeds and the getters give their defaults:
    // no name, level 0 and no weapon.
    for (const char* answer : {"[1, 2]", R"("text")", "null", "17"}) {
        const auto pet = Animal::create(Json::parse(answer));
        EXPECT_EQ(pet->name(), std::nullopt) << answer;
        EXPECT_EQ(pet->level(), 0) << answer;
        EXPECT_EQ(pet->weapon(), nullptr) << answer;
    }
}

TEST(AnimalRecord, EmptySlotsStayEmpty) {
    const auto pet = Animal::create(Json::parse(R"({"weapon": null, "armor": {}})"));
    EXPECT_EQ(pet->weapon(), nullptr);
    ASSERT_NE(pet->armor(), nullptr) << "an object, even an empty one, is an item";
    EXPECT_EQ(pet->armor()->itemId, std::nullopt);
    EXPECT_EQ(pet->accessory1(), nullptr);
}

// Pairs a setter with the getter that reads the same value back, so one table can hold cases for
// different properties.
struct ClampCase {
    void (Animal::*setter)(int32_t);
    int32_t (Animal::*getter)() const;
    int32_t value;
    int32_t stored;
};
// The upper bounds follow from the pet made in the test below: 100 + 20 stops health at 120, and
// 10 + 5 stops energy at 15. Mood has the fixed range 0 to 100, in which 100 itself is allowed.
// Attack has no lower bound at zero, so -7 is stored unchanged.
const ClampCase kClampCases[] = {
    {&Animal::setHp, &Animal::hp, -5, 0},         {&Animal::setHp, &Animal::hp, 121, 120},
    {&Animal::setHp, &Animal::hp, 60, 60},        {&Animal::setEnergy, &Animal::energy, 16, 15},
    {&Animal::setEnergy, &Animal::energy, -1, 0}, {&Animal::setMood, &Animal::mood, 150, 100},
    {&Animal::setMood, &Animal::mood, -1, 0},     {&Animal::setMood, &Animal::mood, 100, 100},
    {&Animal::setAtk, &Animal::atk, -7, -7},
};

TEST(AnimalRecord, ClampingSettersKeepValuesInTheirBounds) {
    for (const auto& c : kClampCases) {
        // A new pet for each case keeps one case's value from reaching the next. The maxima must
        // be in the answer, because the setters clamp against them.
        const auto pet = Animal::create(Json::parse(R"({"hp_max": 100, "hp_max_boost": 20,
                                                        "energy_max": 10, "energy_max_boost": 5})"));
        (pet.get()->*c.setter)(c.value);
        // A call binds tighter than ->*, so the parentheses around the member access are required,
        // and get() supplies the raw pointer it works on.
        EXPECT_EQ((pet.get()->*c.getter)(), c.stored) << c.value;
    }
}

// Holds one starting pet, one result to apply to it, and a reader that picks the single figure to
// compare. The readers widen to a signed 64-bit number so that levels, experience and balances can
// share the expected column.
struct ActionCase {
    const char* pet;
    const char* result;
    const char* what;
    int64_t (*read)(const Animal&);
    int64_t expected;
};
int64_t hpOf(const Animal& a) {
    return a.hp();
}
int64_t expOf(const Animal& a) {
    return a.experience();
}
int64_t posseOf(const Animal& a) {
    return a.posseSize();
}
// The balance is unsigned, so this cast keeps its value up to INT64_MAX, which is also the largest
// result the table expects. The test of balances above that range compares the unsigned values
// directly instead.
int64_t moneyOf(const Animal& a) {
    return static_cast<int64_t>(a.money());
}
int64_t bankOf(const Animal& a) {
    return static_cast<int64_t>(a.bankFunds());
}
int64_t levelOf(const Animal& a) {
    return a.level();
}
int64_t moodOf(const Animal& a) {
    return a.mood();
}
// -1 stands for a pet without a hospital cost. std::stoll throws on a text that does not start
// with a number, so costs in the table must be numeric.
int64_t costOf(const Animal& a) {
    return a.hospitalCost() ? std::stoll(*a.hospitalCost()) : -1;
}
// Presence decides, not value: a level of 0 replaces 7. The order of steps matters too: with hp
// and hp_max at 40, the maximum first grows to 50 and health then reaches 45, where the opposite
// order would stop it at 40. Experience sent as new_exp replaces the sum, giving 100 instead of
// 15, and the posse case adds 4 + 1 + 2.
const ActionCase kActionCases[] = {
    {R"({"hp": 20, "hp_max": 50})", R"({"hp": -30})", "health stops at zero", hpOf, 0},
    {R"({"hp": 20, "hp_max": 50})", R"({"hp": "45"})", "health stops at the maximum", hpOf, 50},
    {R"({"hp": 40, "hp_max": 40})", R"({"hp_max": 10, "hp": 5})", "the maximum grows before health", hpOf,
     45},
    {R"({"exp": 10})", R"({"exp": 5, "new_exp": 100})", "the experience after the action wins", expOf, 100},
    {R"({"exp": 10})", R"({"exp": 5})", "experience gained is added", expOf, 15},
    {R"({"posse_size": 4})", R"({"posse_size": 1, "posse_size_boost": 2})", "both posse changes add", posseOf,
     7},
    {R"({"level": 7})", R"({"level": 0})", "the level is replaced, also by 0", levelOf, 0},
    {R"({"mood": 90})", R"({"mood": 30})", "mood stops at 100", moodOf, 100},
    {R"({"hospital_cost": 10})", R"({"revive_cost": "75"})", "the hospital cost is replaced", costOf, 75},
    // Balances change in 64 bits; a loss larger than the balance stops at zero.
    {R"({"money": "2147483647"})", R"({"money": 1})", "money past the 32-bit range", moneyOf, 2147483648},
    {R"({"money": "100"})", R"({"money": "-500"})", "a loss beyond the balance", moneyOf, 0},
    {R"({"money": "100"})", R"({"money": "-100"})", "a loss of the whole balance", moneyOf, 0},
    {R"({"money": "100"})", R"({"money": "-99"})", "a loss within the balance", moneyOf, 1},
    {R"({"bank_funds": "5000000000"})", R"({"bank_funds": "-1000000000"})", "bank funds beyond 32 bits",
     bankOf, 4000000000},
    {R"({"bank_funds": "10"})", R"({"bank_funds": -11})", "a withdrawal beyond the funds", bankOf, 0},
    {R"({"money": "18446744073709551615"})", R"({"money": "0"})", "nothing changes by zero", moneyOf,
     INT64_MAX},
};

TEST(AnimalRecord, AppliesActionResultsByTheirRules) {
    for (const auto& c : kActionCases) {
        const auto pet = Animal::create(Json::parse(c.pet));
        pet->updateWithActionResult(*ActionResult::create(Json::parse(c.result)));
        EXPECT_EQ(c.read(*pet), c.expected) << c.what;
    }
}

TEST(AnimalRecord, BalancesStayWholeAboveTheSignedRange) {
    const auto pet = Animal::create(Json::object());
    // A balance read from an answer stops at INT64_MAX, so this value can be set up through the
    // setter but not through the JSON. Adding 5 in plain unsigned arithmetic would wrap around to
    // 3; the rule is to stop at the maximum.
    pet->setMoney(std::numeric_limits<uint64_t>::max() - 1);
    pet->updateWithActionResult(*ActionResult::create(Json::parse(R"({"money": 5})")));
    EXPECT_EQ(pet->money(), std::numeric_limits<uint64_t>::max()) << "a gain past the top stops at the top";
}

// An observer that writes down every change it is told of.
class RecordingObserver : public KeyValueObserver {
public:
    struct Change {
        std::string keyPath;
        const Json* oldValue;
        const Json* newValue;
    };
    // Turns the values into text during the call, so the record does not depend on how long the
    // passed values live. "none" marks a side that carries no JSON.
    void observeValueForKeyPath(const std::string& keyPath, const KeyValueObservable&,
                                const ObservedValue& oldValue, const ObservedValue& newValue) override {
        paths.push_back(keyPath);
        olds.push_back(oldValue.json() ? oldValue.json()->dump() : "none");
        news.push_back(newValue.json() ? newValue.json()->dump() : "none");
        // The hook runs after the change is written down, so a test may alter the observer list
        // from it without losing the entry. It is checked first because calling an empty
        // std::function throws.
        if (onChange) onChange();
    }
    // The three lists grow together, so the same index in each describes one change.
    std::vector<std::string> paths, olds, news;
    std::function<void()> onChange;
};

TEST(AnimalRecord, TellsObserversOfEveryChangeWithOldAndNewValues) {
    const auto pet = Animal::create(Json::parse(R"({"income": 10, "hp": 20, "hp_max": 50})"));
    // The test has to hold this pointer itself, because registering an observer does not keep it
    // alive.
    auto observer = std::make_shared<RecordingObserver>();
    pet->registerObserverToAllProperties(observer);

    pet->setIncome(12);
    pet->setIncome(12);
    // A present zero is still applied: 20 + 0 gives 20, and the observer is told of a change from
    // 20 to 20.
    pet->updateWithActionResult(*ActionResult::create(Json::parse(R"({"hp": 0})")));
    // These two setters touch properties that are not observed, so neither appears in the expected
    // paths.
    pet->setIsBoss(true);
    pet->setReviveSeconds(30);

    const std::vector<std::string> paths{"income", "income", "hp"};
    EXPECT_EQ(observer->paths, paths) << "the same value still notifies; unobserved fields never do";
    EXPECT_EQ(observer->olds, (std::vector<std::string>{"10", "12", "20"}));
    EXPECT_EQ(observer->news, (std::vector<std::string>{"12", "12", "20"}));
}

TEST(AnimalRecord, AnEmptyActionResultChangesNothingAndTellsNobody) {
    const auto pet = Animal::create(fullPetAnswer());
    auto observer = std::make_shared<RecordingObserver>();
    pet->registerObserverToAllProperties(observer);
    // A null answer leaves the fields absent, and absent fields are skipped without a
    // notification. A present "0" would have notified, as the test above shows for hp.
    pet->updateWithActionResult(*ActionResult::create(Json()));
    EXPECT_TRUE(observer->paths.empty());
    EXPECT_EQ(pet->money(), 3000000000u);
}

TEST(AnimalRecord, ObserversThatGoAwayAreDroppedNeverCalled) {
    const auto pet = Animal::create(Json::object());
    auto staying = std::make_shared<RecordingObserver>();
    auto leaving = std::make_shared<RecordingObserver>();
    pet->registerObserverToAllProperties(leaving);
    pet->registerObserverToAllProperties(staying);
    // This drops the last strong reference. The dead observer was registered first, so the
    // notification has to get past its entry before it reaches the one that stays.
    leaving.reset();

    pet->setName("Ash");
    EXPECT_EQ(staying->paths, std::vector<std::string>{"name"});
}

TEST(AnimalRecord, AnObserverMayUnregisterWhileItIsTold) {
    const auto pet = Animal::create(Json::object());
    auto first = std::make_shared<RecordingObserver>();
    auto second = std::make_shared<RecordingObserver>();
    // The first observer is registered before the second, so the removal happens while the
    // notification is still on its way to the second.
    first->onChange = [&] { pet->unregisterObserver(second.get()); };
    pet->registerObserverToAllProperties(first);
    pet->registerObserverToAllProperties(second);

    pet->setLevel(3);
    // On the second change the hook tries to remove an observer that is already gone, which must
    // have no effect.
    pet->setLevel(4);
    EXPECT_EQ(first->paths.size(), 2u);
    EXPECT_TRUE(second->paths.empty()) << "an observer removed during a change is not told of it";
}

TEST(AnimalRecord, CleanupDropsObserversAndPendingMessages) {
    // With a manual clock, advance() moves time forward at once and the test need not wait for the
    // delay.
    RunLoop::main().useManualClock();
    const auto pet = Animal::create(Json::object());
    auto observer = std::make_shared<RecordingObserver>();
    pet->registerObserverToAllProperties(observer);
    bool fired = false;
    // The delay of 10 lies well within the 20 the clock is advanced by, so the callback would fire
    // if cleanup had not cancelled it.
    RunLoop::main().performAfterDelay(pet, "checkForExternalActions", 10, [&] { fired = true; });

    pet->cleanup();
    // Changes an observed property after the cleanup, to show that nobody is told any more.
    pet->setMoney(5);
    RunLoop::main().advance(20);

    EXPECT_EQ(pet->observerCount(), 0u);
    EXPECT_TRUE(observer->paths.empty());
    EXPECT_FALSE(fired);
    // The main run loop is shared by the tests of this process, so it is emptied and given its
    // normal clock again. EXPECT checks do not end a test, so these lines also run when one of
    // them fails.
    RunLoop::main().reset();
    RunLoop::main().useSystemClock();
}

}  // namespace
