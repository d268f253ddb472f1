/*
 * Ties the server's keys for a reward to the text members of the record.
 */
#include "RewardOffer.h"

#include "platform/foundation/Json.h"

std::shared_ptr<RewardOffer> RewardOffer::create(const Json& response) {
    return createWithApiResponse<RewardOffer>(response);
}

const FieldMap<RewardOffer>& RewardOffer::GetFieldMapHelper() {
    using R = RewardOffer;
    // Built on the first call and shared afterwards. Each entry instantiates the same setter
    // template for another member, so cost is kept as text too.
    static const FieldMap<RewardOffer> map{
        {"id", &R::setText<&R::rewardId>},          {"name", &R::setText<&R::name>},
        {"expires", &R::setText<&R::expires>},      {"num_available", &R::setText<&R::numAvailable>},
        {"num_sold", &R::setText<&R::numSold>},     {"cost", &R::setText<&R::cost>},
        {"bonus_text", &R::setText<&R::bonusText>}, {"bonus_text_iphone", &R::setText<&R::bonusTextIphone>},
    };
    return map;
}
