/*
 * Checks how the records for battles, jobs and challengers are read from JSON, each through its
 * own create function. The kinds of record treat the same input differently: a battle's win flags
 * accept the number 1 as well as the text, a job's flags accept just the text, and a challenger
 * keeps its values as text without interpreting them. A battle result also nests action results
 * for both sides, where a missing or null part must stay distinct from an empty one.
 */
#include <gtest/gtest.h>

#include "ActionResult.h"
#include "BattleResult.h"
#include "Challenger.h"
#include "Item.h"
#include "Job.h"
#include "platform/foundation/Json.h"

namespace {

struct WinCase {
    const char* answer;
    bool playerWon;
    bool challengerWon;
};
// 1, "1" and 1.0 all count as a win, while 2 and "true" do not. Null and missing flags are false,
// so a result in which neither side has won is possible.
const WinCase kWinCases[] = {
    {R"({"flag_player_won": 1})", true, false},
    {R"({"flag_player_won": "1", "flag_challenger_won": "0"})", true, false},
    {R"({"flag_challenger_won": 1.0})", false, true},
    {R"({"flag_player_won": 2, "flag_challenger_won": "true"})", false, false},
    {R"({"flag_player_won": null})", false, false},
    {"{}", false, false},
};

TEST(BattleResultRecord, WinFlagsCountTheNumberOneAsWellAsTheText) {
    for (const auto& c : kWinCases) {
        const auto result = BattleResult::create(Json::parse(c.answer));
        EXPECT_EQ(result->flagPlayerWon, c.playerWon) << c.answer;
        EXPECT_EQ(result->flagChallengerWon, c.challengerWon) << c.answer;
    }
}

struct MoveCase {
    const char* answer;
    bool wentFirst;
    bool failedRunning;
    bool ranAway;
};
// The first move is compared with exact case, so "Player" does not count as the player. A run
// result of 1 means the attempt failed and 2 that it succeeded, whether sent as number or text; 0
// or a missing value means neither.
const MoveCase kMoveCases[] = {
    {R"({"battle_first_move": "player", "player_run_away_result": 2})", true, false, true},
    {R"({"battle_first_move": "Player", "player_run_away_result": "1"})", false, true, false},
    {R"({"battle_first_move": "challenger", "player_run_away_result": 0})", false, false, false},
    {"{}", false, false, false},
};

TEST(BattleResultRecord, TellsWhoMovedFirstAndHowARunEnded) {
    for (const auto& c : kMoveCases) {
        const auto result = BattleResult::create(Json::parse(c.answer));
        EXPECT_EQ(result->didPlayerGoFirst(), c.wentFirst) << c.answer;
        EXPECT_EQ(result->didPlayerFailRunning(), c.failedRunning) << c.answer;
        EXPECT_EQ(result->didPlayerRunAwaySuccessfully(), c.ranAway) << c.answer;
    }
}

TEST(BattleResultRecord, ReadsTheSixResultsByTheSideTheyActOn) {
    // Keys that start with "challenger" fill the fields that start with "opponent". Each part has
    // its own hp, so a mix-up between sides or kinds would show.
    const auto result = BattleResult::create(Json::parse(R"({
        "player_action_result": {"hp": -1}, "challenger_action_result": {"hp": -2},
        "player_item_action_result": {"hp": 3}, "challenger_item_action_result": {"hp": 4},
        "player_spell_action_result": {"hp": -5}, "challenger_spell_action_result": "oops",
        "formatted_response": "<b>Hit!</b>"
    })"));
    // The checks below dereference these pointers, so a missing one has to end the test here.
    ASSERT_TRUE(result->playerActionResult && result->opponentActionResult &&
                result->playerItemActionResult && result->opponentItemActionResult &&
                result->playerSpellActionResult);
    EXPECT_EQ(result->playerActionResult->hp, "-1");
    EXPECT_EQ(result->opponentActionResult->hp, "-2");
    EXPECT_EQ(result->playerItemActionResult->hp, "3");
    EXPECT_EQ(result->opponentItemActionResult->hp, "4");
    EXPECT_EQ(result->playerSpellActionResult->hp, "-5");
    ASSERT_NE(result->opponentSpellActionResult, nullptr)
        << "a value that is no object gives an empty result";
    EXPECT_FALSE(result->opponentSpellActionResult->hp);
    EXPECT_EQ(result->formattedResponse, "<b>Hit!</b>");
    // Null, unlike the text "oops" above, gives no result at all.
    EXPECT_EQ(BattleResult::create(Json::parse(R"({"player_action_result": null})"))->playerActionResult,
              nullptr);
}

struct RequiredItemsCase {
    const char* value;
    int items;  // -1: no list
};
// An empty object gives an empty list, while an array gives none, even when it holds items.
// Callers can therefore meet both a null list and a list of size 0.
const RequiredItemsCase kRequiredItemsCases[] = {
    {R"({"12": {"id": "12"}, "40": {"id": "40"}})", 2},
    {"{}", 0},
    {"[]", -1},
    {R"([{"id": "12"}])", -1},
    {R"("")", -1},
};

TEST(JobRecord, RequiredItemsComeOnlyFromAnObjectOfItems) {
    for (const auto& c : kRequiredItemsCases) {
        Json answer{{"requires_items_list_objects", Json::parse(c.value)}};
        const auto job = Job::create(answer);
        // A negative count asks for a null pointer; an empty list would not pass.
        if (c.items < 0) {
            EXPECT_EQ(job->requiresItems, nullptr) << c.value;
        } else {
            ASSERT_NE(job->requiresItems, nullptr) << c.value;
            EXPECT_EQ(static_cast<int>(job->requiresItems->size()), c.items) << c.value;
        }
    }
}

TEST(JobRecord, ReadsRequirementsRewardsAndCounts) {
    // Requirements are read as numbers from either form, "3" or 5, whereas the experience reward
    // stays text, so 4 becomes "4".
    const auto job = Job::create(Json::parse(R"({
        "id": "7", "name": "Dig", "requires_level": "3", "requires_energy": 5, "requires_money": "250",
        "requires_posse": "2", "reward_exp_floor": "1", "reward_exp_ceil": 4, "has_reward_item": "1",
        "boss_bot_animal_id": "0", "requires_items_list": {"12": "2"}, "requires_twitter": "1",
        "requires_facebook": 1
    })"));
    EXPECT_EQ(job->jobId, "7");
    EXPECT_EQ(job->requiresLevel, 3);
    EXPECT_EQ(job->requiresEnergy, 5);
    EXPECT_EQ(job->requiresMoney, 250);
    EXPECT_EQ(job->requiresPosse, 2);
    EXPECT_EQ(job->rewardExpCeil, "4");
    EXPECT_TRUE(job->doesJobHaveRewardItem());
    // These counts come from a different key than the item objects tested above: they map an item
    // id to the number needed, here two of item 12.
    ASSERT_NE(job->requiredItemCounts, nullptr);
    EXPECT_EQ((*job->requiredItemCounts)["12"], "2");
    EXPECT_TRUE(job->requiresTwitter);
    EXPECT_FALSE(job->requiresFacebook) << "flags are true only for the text one";
    // The reward flag follows the same strict rule, so "true" does not announce a reward item.
    EXPECT_FALSE(Job::create(Json::parse(R"({"has_reward_item": "true"})"))->doesJobHaveRewardItem());
}

TEST(ChallengerRecord, KeepsEveryValueAsSent) {
    // Some fields have shorter names than their keys, such as wins for total_wins. Numbers turn
    // into text, so even is_bot arrives as "1" and not as a bool.
    const auto challenger = Challenger::create(Json::parse(R"({
        "animal_id": "31", "name": "Bot", "level": 4, "total_wins": "9", "total_losses": "1",
        "is_bot": 1, "weapon_image": "w", "accessory_2_image": "a2"
    })"));
    EXPECT_EQ(challenger->animalId, "31");
    EXPECT_EQ(challenger->level, "4");
    EXPECT_EQ(challenger->wins, "9");
    EXPECT_EQ(challenger->losses, "1");
    EXPECT_EQ(challenger->isBot, "1");
    EXPECT_EQ(challenger->accessory2Image, "a2");
}

}  // namespace
