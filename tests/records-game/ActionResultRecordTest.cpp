/*
 * Checks how the answer to an action turns into a record of optional texts, and how such records
 * are combined. Each test parses a piece of JSON, passes it to ActionResult::create and looks at
 * presence as well as value, because an absent field and a "0" are treated differently. The last
 * tests chain the operations of a battle: mergeWithActionResult adds up single turns, invert flips
 * the sign of the temporary changes, and Animal::updateWithActionResult applies the outcome to a
 * pet.
 */
#include <gtest/gtest.h>

#include "ActionResult.h"
#include "Animal.h"
#include "Item.h"
#include "platform/foundation/Json.h"

namespace {

using Field = Text ActionResult::*;

// Every numeric and text field of the record, for the presence rules.
const Field kTextFields[] = {
    &ActionResult::failure,
    &ActionResult::reason,
    &ActionResult::money,
    &ActionResult::respectPoints,
    &ActionResult::hp,
    &ActionResult::hpMax,
    &ActionResult::hpMaxBoost,
    &ActionResult::energy,
    &ActionResult::energyMax,
    &ActionResult::energyRefreshSeconds,
    &ActionResult::atk,
    &ActionResult::def,
    &ActionResult::mood,
    &ActionResult::level,
    &ActionResult::exp,
    &ActionResult::newExp,
    &ActionResult::expNextLevel,
    &ActionResult::flagWonBattle,
    &ActionResult::flagDied,
    &ActionResult::jobName,
    &ActionResult::opponentName,
    &ActionResult::dealtHp,
    &ActionResult::message,
    &ActionResult::formattedResponse,
    &ActionResult::formattedResponseWidth,
    &ActionResult::formattedResponseHeight,
    &ActionResult::reviveSeconds,
    &ActionResult::reviveCost,
    &ActionResult::battleId,
    &ActionResult::petEnergyCost,
    &ActionResult::forageEnergyCost,
    &ActionResult::income,
    &ActionResult::bankFunds,
    &ActionResult::fbRequiredExtendedPermission,
    &ActionResult::posseSize,
    &ActionResult::posseSizeBoost,
    &ActionResult::correctHp,
    &ActionResult::correctEnergy,
    &ActionResult::correctMoney,
};

TEST(ActionResultRecord, AnAnswerWithoutAResultGivesAnEmptyRecord) {
    // JSON null, an array, a string and an object without keys must each still give a record,
    // since the checks below dereference the result.
    for (const char* answer : {"null", "[]", R"("none")", "{}"}) {
        const auto result = ActionResult::create(Json::parse(answer));
        // The unary star binds tighter than .*, so this reads (*result).*field.
        for (Field field : kTextFields) EXPECT_FALSE(*result.*field) << answer;
        EXPECT_EQ(result->item, nullptr);
        EXPECT_EQ(result->newChallenger, nullptr);
        EXPECT_EQ(result->fbTemplateItem, nullptr);
        EXPECT_FALSE(result->hasFacebookDialog()) << answer;
    }
}

TEST(ActionResultRecord, ReadsKeysWhoseNamesDifferFromTheFields) {
    // Numbers and texts are mixed on purpose: "3" and 4 must both end up as text.
    const auto result = ActionResult::create(Json::parse(R"({
        "pet_cost": "3", "forage_cost": 4, "fbTemplateItem": {"templateId": 123456789012, "templateData": {}},
        "new_challenger": {"id": "88", "name": "Bully"}, "item": {}, "hp": 0, "formatted_response_width": 280.5
    })"));
    EXPECT_EQ(result->petEnergyCost, "3");
    EXPECT_EQ(result->forageEnergyCost, "4");
    ASSERT_NE(result->fbTemplateItem, nullptr);
    // This id does not fit in 32 bits, so the template has to keep it as a wider number.
    EXPECT_EQ((*result->fbTemplateItem)["templateId"], 123456789012);
    ASSERT_NE(result->newChallenger, nullptr);
    EXPECT_EQ(result->newChallenger->name(), "Bully");
    ASSERT_NE(result->item, nullptr) << "an empty object is still an item";
    EXPECT_EQ(result->item->itemId, std::nullopt);
    EXPECT_EQ(result->hp, "0") << "zero is present, not absent";
    // The width is stored as text, so it is converted back and compared as a number, not by its
    // spelling.
    EXPECT_DOUBLE_EQ(RecordFields::real(result->formattedResponseWidth), 280.5);
    EXPECT_EQ(ActionResult::create(Json::parse(R"({"item": null})"))->item, nullptr);
}

struct DialogCase {
    const char* answer;
    bool hasDialog;
};
// An empty permission text counts as none, while an empty template object counts as a story. The
// fourth row shows that one of the two is enough.
const DialogCase kDialogCases[] = {
    {R"({"fb_required_extended_permission": ""})", false},
    {R"({"fb_required_extended_permission": "publish_stream"})", true},
    {R"({"fbTemplateItem": {}})", true},
    {R"({"fbTemplateItem": {}, "fb_required_extended_permission": ""})", true},
    {R"({"fbTemplateItem": null})", false},
};

TEST(ActionResultRecord, OffersAFacebookDialogForAStoryOrAPermission) {
    for (const auto& c : kDialogCases) {
        EXPECT_EQ(ActionResult::create(Json::parse(c.answer))->hasFacebookDialog(), c.hasDialog) << c.answer;
    }
}

TEST(ActionResultRecord, InvertNegatesTheTemporaryChangesOnly) {
    const auto result = ActionResult::create(Json::parse(R"({"hp": 5, "atk": "2", "money": 100,
                                                             "posse_size": 1, "correct_hp": 9})"));
    result->invert();
    EXPECT_EQ(result->hp, "-5");
    EXPECT_EQ(result->atk, "-2");
    // None of these eight is in the answer above. After invert, presence no longer tells whether
    // the server sent the field.
    for (Field field :
         {&ActionResult::hpMax, &ActionResult::hpMaxBoost, &ActionResult::energy, &ActionResult::energyMax,
          &ActionResult::def, &ActionResult::mood, &ActionResult::income, &ActionResult::bankFunds}) {
        EXPECT_EQ(*result.*field, "0") << "an absent field becomes a present zero";
    }
    EXPECT_EQ(result->money, "100");
    EXPECT_EQ(result->posseSize, "1");
    EXPECT_EQ(result->correctHp, "9");
    // A field outside the inverted group is not filled with a zero either.
    EXPECT_FALSE(result->level);
}

TEST(ActionResultRecord, MergeAddsTheTwelveStatChangesAndNothingElse) {
    const auto total = ActionResult::create();
    // Merging two empty records already makes the sums present, so later merges add to "0".
    total->mergeWithActionResult(*ActionResult::create());
    for (Field field : {&ActionResult::hp, &ActionResult::hpMax, &ActionResult::hpMaxBoost,
                        &ActionResult::energy, &ActionResult::energyMax, &ActionResult::atk,
                        &ActionResult::def, &ActionResult::mood, &ActionResult::income,
                        &ActionResult::bankFunds, &ActionResult::posseSize, &ActionResult::posseSizeBoost}) {
        EXPECT_EQ(*total.*field, "0");
    }
    EXPECT_FALSE(total->money);

    total->mergeWithActionResult(*ActionResult::create(Json::parse(R"({"hp": -4, "mood": "3", "posse_size": 1,
        "money": 50, "level": 2, "item": {"id": "1"}, "battle_id": "b"})")));
    // Texts and numbers add up alike: hp goes 0 - 4 - 6 = -10, and mood stays 3 because this turn
    // has none. The bank funds reach the largest signed 32-bit value exactly.
    total->mergeWithActionResult(
        *ActionResult::create(Json::parse(R"({"hp": "-6", "bank_funds": 2147483647})")));
    EXPECT_EQ(total->hp, "-10");
    EXPECT_EQ(total->mood, "3");
    EXPECT_EQ(total->bankFunds, "2147483647");
    EXPECT_FALSE(total->money);
    EXPECT_FALSE(total->level);
    EXPECT_FALSE(total->battleId);
    EXPECT_EQ(total->item, nullptr);

    // Posse size takes part in the merge but not in the inversion, so it stays 1 while hp turns
    // from -10 into 10.
    total->invert();
    EXPECT_EQ(total->posseSize, "1") << "a battle's posse gain is never taken back";
    EXPECT_EQ(total->hp, "10");
}

TEST(ActionResultRecord, ABattleTotalTakesBackTemporaryChangesButKeepsHealth) {
    const auto pet = Animal::create(Json::parse(R"({"hp": 50, "hp_max": 100, "atk": 10, "def": 10})"));
    const auto total = ActionResult::create();
    // After both turns the pet has atk 15, def 13 and hp 50 - 20 + 10 = 40, and the total holds
    // atk 5, def 3 and hp -10.
    for (const char* turn : {R"({"atk": 5, "hp": -20})", R"({"def": 3, "hp": 10})"}) {
        const auto result = ActionResult::create(Json::parse(turn));
        pet->updateWithActionResult(*result);
        total->mergeWithActionResult(*result);
    }
    // Health must be zeroed before the inversion. Otherwise the -10 would become 10 and lift the
    // pet back to 50, while atk and def return to 10 through -5 and -3.
    total->hp = "0";
    total->invert();
    pet->updateWithActionResult(*total);
    EXPECT_EQ(pet->atk(), 10);
    EXPECT_EQ(pet->def(), 10);
    EXPECT_EQ(pet->hp(), 40);
}

}  // namespace
