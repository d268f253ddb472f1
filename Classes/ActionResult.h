#pragma once
// What one game action did, as the server decided it: changes to the pet's stats, absolute values, the
// texts of the toast that follows, a received item, a started battle and Facebook requests. Every field
// is optional: absent is not zero, and only present fields are applied.
#include <memory>

#include "RecordFields.h"

class Animal;
class Item;

class ActionResult : public PlainFieldRecord<ActionResult> {
public:
    // An empty record when the response is none or no object: it applies nothing.
    static std::shared_ptr<ActionResult> create(const Json& response);
    static std::shared_ptr<ActionResult> create();
    static const FieldMap<ActionResult>& GetFieldMapHelper();

    bool hasFacebookDialog() const;
    // Negates the temporary changes in place, so that a battle's running total can take them back.
    void invert();
    // Adds the other record's stat changes into this one, in place.
    void mergeWithActionResult(const ActionResult& other);

    void setItemWithApiResponse(const Json& value);
    void setNewChallengerWithApiResponse(const Json& value);
    void setFbTemplateItem(const Json& value);

    Text failure;
    Text reason;
    Text money;
    Text respectPoints;
    Text hp;
    Text hpMax;
    Text hpMaxBoost;
    Text energy;
    Text energyMax;
    Text energyRefreshSeconds;
    Text atk;
    Text def;
    Text mood;
    Text level;
    Text exp;
    Text newExp;
    Text expNextLevel;
    Text flagWonBattle;
    Text flagDied;
    Text jobName;
    Text opponentName;
    Text dealtHp;
    Text message;
    Text formattedResponse;
    Text formattedResponseWidth;
    Text formattedResponseHeight;
    std::shared_ptr<Item> item;
    Text reviveSeconds;
    Text reviveCost;
    std::shared_ptr<Animal> newChallenger;
    Text battleId;
    Text petEnergyCost;
    Text forageEnergyCost;
    Text income;
    Text bankFunds;
    std::shared_ptr<const Json> fbTemplateItem;
    Text fbRequiredExtendedPermission;
    Text posseSize;
    Text posseSizeBoost;
    Text correctHp;
    Text correctEnergy;
    Text correctMoney;
};
