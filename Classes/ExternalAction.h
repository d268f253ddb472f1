#pragma once
// An action another player took against the pet. Its stat fields only describe it: the change itself comes
// with the poll's action result.
#include <memory>

#include "RecordFields.h"

class ExternalAction : public PlainFieldRecord<ExternalAction> {
public:
    static std::shared_ptr<ExternalAction> create(const Json& response);
    static const FieldMap<ExternalAction>& GetFieldMapHelper();

    Text externalActionId;
    Text animalId;
    Text actorAnimalId;
    Text explanation;
    Text content;
    Text hp;
    Text respectPoints;
    Text posseSize;
    Text mood;
    Text achievements;
    Text achievementId;
    Text processed;
    Text newsfeedTemplateId;
    Text created;
};
