/*
 * Keeps one reward as optional texts, its counts and cost included, so a reader converts them
 * through RecordFields when needed.
 */
#pragma once
// A daily reward offer of the server.
#include <memory>

#include "RecordFields.h"

class RewardOffer : public PlainFieldRecord<RewardOffer> {
public:
    static std::shared_ptr<RewardOffer> create(const Json& response);
    static const FieldMap<RewardOffer>& GetFieldMapHelper();

    Text rewardId;
    Text name;
    Text expires;
    Text numAvailable;
    Text numSold;
    Text cost;
    Text bonusText;
    Text bonusTextIphone;
};
