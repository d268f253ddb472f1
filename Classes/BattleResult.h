#pragma once
// The answer to one battle move: who moved first, whether a run worked, who won, and what the turn's
// blows, items and spells did to each side. It is filled from the whole answer of the move.
#include <memory>

#include "RecordFields.h"

class ActionResult;

class BattleResult : public PlainFieldRecord<BattleResult> {
public:
    static std::shared_ptr<BattleResult> create(const Json& response);
    static const FieldMap<BattleResult>& GetFieldMapHelper();

    bool didPlayerGoFirst() const;
    bool didPlayerFailRunning() const;
    bool didPlayerRunAwaySuccessfully() const;

    void setFlagPlayerWonWithNumber(const Json& value);
    void setFlagChallengerWonWithNumber(const Json& value);
    void setPlayerActionResultWithApiResponse(const Json& value);
    void setOpponentActionResultWithApiResponse(const Json& value);
    void setPlayerItemActionResultWithApiResponse(const Json& value);
    void setOpponentItemActionResultWithApiResponse(const Json& value);
    void setPlayerSpellActionResultWithApiResponse(const Json& value);
    void setOpponentSpellActionResultWithApiResponse(const Json& value);

    Text failure;
    Text reason;
    Text message;
    Text formattedResponse;
    Text formattedResponseWidth;
    Text formattedResponseHeight;
    Text battleId;
    Text playerRunAwayResult;
    Text battleFirstMove;
    Text playerExpWon;
    bool flagPlayerWon = false;
    bool flagChallengerWon = false;
    // Named by the side they act on: the player's results apply to the player's pet, the opponent's to
    // the opponent.
    std::shared_ptr<ActionResult> playerActionResult;
    std::shared_ptr<ActionResult> opponentActionResult;
    std::shared_ptr<ActionResult> playerItemActionResult;
    std::shared_ptr<ActionResult> opponentItemActionResult;
    std::shared_ptr<ActionResult> playerSpellActionResult;
    std::shared_ptr<ActionResult> opponentSpellActionResult;
};
