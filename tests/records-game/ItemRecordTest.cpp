/*
 * Checks how an Item is read from a JSON answer, copied and compared with another. One full answer
 * feeds both the test that reads fields and the test that copies, while the flag and same-kind
 * tests parse small answers of their own. The tests share no state and need neither a server nor
 * the main loop.
 */
#include <gtest/gtest.h>

#include "Item.h"
#include "platform/foundation/Json.h"

namespace {

// The values mix forms on purpose to exercise the reader: most numbers come as text, but
// sell_price is a bare 750. Neighbouring boosts all differ, and boost_energy 4 is even above
// boost_energy_max 2, so two swapped keys would show up in ReadsEveryKey.
Json fullItemAnswer() {
    return Json::parse(R"({
        "id": "44", "name": "Spiked Collar", "details": "Sharp.", "category": "0", "category_key": "accessory",
        "cost": "1500", "sell_price": 750, "image_square_100": "i100", "image_square_75": "i75",
        "image_square_50": "i50", "image_square_35": "i35", "image_square_25": "i25",
        "iphone_background_image": "bg", "requires_level": "5", "boost_hp": "-3", "boost_hp_max": "20",
        "boost_energy": "4", "boost_energy_max": "2", "boost_atk": "7", "boost_def": "6", "boost_mood": "1",
        "forage_probability": "0.5", "forageable": "1", "in_shop": "1", "useable_in_battle": "1",
        "battle_only": "0", "num_owned": "3", "cash_flow": "-12"
    })");
}

// Uses EXPECT rather than ASSERT, so one run reports every field that differs. The list is kept by
// hand: a field added to Item must be added here too, or a copy that loses it goes unnoticed.
void expectSameFields(const Item& a, const Item& b) {
    EXPECT_EQ(a.itemId, b.itemId);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.details, b.details);
    EXPECT_EQ(a.category, b.category);
    EXPECT_EQ(a.categoryKey, b.categoryKey);
    EXPECT_EQ(a.cost, b.cost);
    EXPECT_EQ(a.sellPrice, b.sellPrice);
    EXPECT_EQ(a.imageSquare100, b.imageSquare100);
    EXPECT_EQ(a.imageSquare75, b.imageSquare75);
    EXPECT_EQ(a.imageSquare50, b.imageSquare50);
    EXPECT_EQ(a.imageSquare35, b.imageSquare35);
    EXPECT_EQ(a.imageSquare25, b.imageSquare25);
    EXPECT_EQ(a.iphoneBackgroundImage, b.iphoneBackgroundImage);
    EXPECT_EQ(a.requiresLevel, b.requiresLevel);
    EXPECT_EQ(a.boostHp, b.boostHp);
    EXPECT_EQ(a.boostHpMax, b.boostHpMax);
    EXPECT_EQ(a.boostEnergy, b.boostEnergy);
    EXPECT_EQ(a.boostEnergyMax, b.boostEnergyMax);
    EXPECT_EQ(a.boostAtk, b.boostAtk);
    EXPECT_EQ(a.boostDef, b.boostDef);
    EXPECT_EQ(a.boostMood, b.boostMood);
    EXPECT_EQ(a.forageProbability, b.forageProbability);
    EXPECT_EQ(a.forageable, b.forageable);
    EXPECT_EQ(a.inShop, b.inShop);
    EXPECT_EQ(a.isUseableInBattle, b.isUseableInBattle);
    EXPECT_EQ(a.isBattleOnly, b.isBattleOnly);
    EXPECT_EQ(a.numOwned, b.numOwned);
    EXPECT_EQ(a.cashFlow, b.cashFlow);
}

TEST(ItemRecord, ReadsEveryKey) {
    const auto item = Item::create(fullItemAnswer());
    EXPECT_EQ(item->itemId, "44");
    EXPECT_EQ(item->categoryKey, "accessory");
    // The text "1500" and the bare number 750 both end up as unsigned numbers.
    EXPECT_EQ(item->cost, 1500u);
    EXPECT_EQ(item->sellPrice, 750u);
    EXPECT_EQ(item->imageSquare25, "i25");
    // The level stays text, unlike the cost and the boosts.
    EXPECT_EQ(item->requiresLevel, "5");
    EXPECT_EQ(item->boostHp, -3);
    EXPECT_EQ(item->boostHpMax, 20);
    EXPECT_EQ(item->boostEnergy, 4);
    EXPECT_EQ(item->boostEnergyMax, 2);
    EXPECT_EQ(item->boostAtk, 7);
    EXPECT_EQ(item->boostDef, 6);
    EXPECT_EQ(item->boostMood, 1);
    EXPECT_EQ(item->forageProbability, "0.5");
    EXPECT_TRUE(item->inShop);
    EXPECT_TRUE(item->isUseableInBattle);
    EXPECT_FALSE(item->isBattleOnly);
    EXPECT_EQ(item->numOwned, 3u);
    EXPECT_EQ(item->cashFlow, -12);
}

// The number 1, the words "true" and "01", and a missing key all read as false, so the match is on
// the exact text "1".
TEST(ItemRecord, FlagsAreTrueOnlyForTheTextOne) {
    for (const char* answer : {R"({"in_shop": 1})", R"({"in_shop": "true"})", R"({"in_shop": "01"})", "{}"}) {
        EXPECT_FALSE(Item::create(Json::parse(answer))->inShop) << answer;
    }
}

TEST(ItemRecord, ACopySharesNothingWithItsOriginal) {
    const auto item = Item::create(fullItemAnswer());
    const auto copy = item->copy();
    expectSameFields(*item, *copy);
    // The comparison has to come before these changes. If the two shared storage, the original
    // would now show 0 and "Renamed".
    copy->numOwned = 0;
    copy->name = "Renamed";
    EXPECT_EQ(item->numOwned, 3u);
    EXPECT_EQ(item->name, "Spiked Collar");
}

// Ids 9 and 9 match although the names differ, while 9 and 10 do not match although both are
// called Bone.
TEST(ItemRecord, ItemsAreTheSameKindByTheirIdsAlone) {
    const auto a = Item::create(Json::parse(R"({"id": "9", "name": "Bone"})"));
    const auto b = Item::create(Json::parse(R"({"id": "9", "name": "Old Bone"})"));
    const auto c = Item::create(Json::parse(R"({"id": "10", "name": "Bone"})"));
    EXPECT_TRUE(a->isSameItem(*b));
    EXPECT_FALSE(a->isSameItem(*c));
}

}  // namespace
