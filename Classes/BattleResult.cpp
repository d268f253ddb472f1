/*
 * Turns the server's answer to a battle move into a typed record. The field map ties each key to a
 * setter: plain values are kept as text, the two win flags become booleans, and nested blows,
 * items and spells become ActionResult objects. The questions about the first move and running
 * away are worked out from the kept text when asked.
 */
#include "BattleResult.h"

#include "ActionResult.h"
#include "platform/foundation/Conversions.h"
#include "platform/foundation/Json.h"

std::shared_ptr<BattleResult> BattleResult::create(const Json& response) {
    return createWithApiResponse<BattleResult>(response);
}

const FieldMap<BattleResult>& BattleResult::GetFieldMapHelper() {
    using B = BattleResult;
    // Built once and shared by every result. The server's "challenger" keys for actions fill the
    // fields named opponent, while the challenger's win flag keeps the server's word.
    static const FieldMap<BattleResult> map{
        {"failure", &B::setText<&B::failure>},
        {"reason", &B::setText<&B::reason>},
        {"message", &B::setText<&B::message>},
        {"formatted_response", &B::setText<&B::formattedResponse>},
        {"formatted_response_width", &B::setText<&B::formattedResponseWidth>},
        {"formatted_response_height", &B::setText<&B::formattedResponseHeight>},
        {"battle_id", &B::setText<&B::battleId>},
        {"player_run_away_result", &B::setText<&B::playerRunAwayResult>},
        {"battle_first_move", &B::setText<&B::battleFirstMove>},
        {"player_exp_won", &B::setText<&B::playerExpWon>},
        {"flag_player_won", &B::setFlagPlayerWonWithNumber},
        {"flag_challenger_won", &B::setFlagChallengerWonWithNumber},
        {"player_action_result", &B::setPlayerActionResultWithApiResponse},
        {"challenger_action_result", &B::setOpponentActionResultWithApiResponse},
        {"player_item_action_result", &B::setPlayerItemActionResultWithApiResponse},
        {"challenger_item_action_result", &B::setOpponentItemActionResultWithApiResponse},
        {"player_spell_action_result", &B::setPlayerSpellActionResultWithApiResponse},
        {"challenger_spell_action_result", &B::setOpponentSpellActionResultWithApiResponse},
    };
    return map;
}

// Any value other than "player", a missing one included, answers false.
bool BattleResult::didPlayerGoFirst() const {
    return battleFirstMove == "player";
}

// The run result has three outcomes: 1 means the run failed, 2 means it worked, and with anything
// else both this and didPlayerRunAwaySuccessfully answer false. The presence test comes first so
// that an absent value is not converted.
bool BattleResult::didPlayerFailRunning() const {
    return playerRunAwayResult && RecordFields::int32(playerRunAwayResult) == 1;
}

bool BattleResult::didPlayerRunAwaySuccessfully() const {
    return playerRunAwayResult && RecordFields::int32(playerRunAwayResult) == 2;
}

// The win flags are the one place where the server's number 1 counts as well as the text "1".
void BattleResult::setFlagPlayerWonWithNumber(const Json& value) {
    // Only 1 sets the flag; a 2 leaves it false. The two win flags are read independently, so both
    // can be false and one must not be inferred from the other.
    flagPlayerWon = intValue(value) == 1;
}
void BattleResult::setFlagChallengerWonWithNumber(const Json& value) {
    flagChallengerWon = intValue(value) == 1;
}

// The six action setters each build a nested record of their own. A pointer stays null until its
// setter has run, so readers must test it.
void BattleResult::setPlayerActionResultWithApiResponse(const Json& value) {
    playerActionResult = ActionResult::create(value);
}
void BattleResult::setOpponentActionResultWithApiResponse(const Json& value) {
    opponentActionResult = ActionResult::create(value);
}
void BattleResult::setPlayerItemActionResultWithApiResponse(const Json& value) {
    playerItemActionResult = ActionResult::create(value);
}
void BattleResult::setOpponentItemActionResultWithApiResponse(const Json& value) {
    opponentItemActionResult = ActionResult::create(value);
}
void BattleResult::setPlayerSpellActionResultWithApiResponse(const Json& value) {
    playerSpellActionResult = ActionResult::create(value);
}
void BattleResult::setOpponentSpellActionResultWithApiResponse(const Json& value) {
    opponentSpellActionResult = ActionResult::create(value);
}
