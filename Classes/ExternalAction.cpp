/*
 * Turns the JSON of one action into an ExternalAction. create() hands it to the inherited
 * createWithApiResponse, and the field map pairs each JSON key with the setter of one member.
 * Every value is kept as text, stats such as hp included.
 */
#include "ExternalAction.h"

#include "platform/foundation/Json.h"

std::shared_ptr<ExternalAction> ExternalAction::create(const Json& response) {
    return createWithApiResponse<ExternalAction>(response);
}

const FieldMap<ExternalAction>& ExternalAction::GetFieldMapHelper() {
    using R = ExternalAction;
    // Built on the first call and shared afterwards; a new field needs a member in the header and
    // a pair here.
    static const FieldMap<ExternalAction> map{
        {"id", &R::setText<&R::externalActionId>},
        {"animal_id", &R::setText<&R::animalId>},
        {"actor_animal_id", &R::setText<&R::actorAnimalId>},
        {"explanation", &R::setText<&R::explanation>},
        {"content", &R::setText<&R::content>},
        {"hp", &R::setText<&R::hp>},
        {"respect_points", &R::setText<&R::respectPoints>},
        {"posse_size", &R::setText<&R::posseSize>},
        {"mood", &R::setText<&R::mood>},
        {"achievements", &R::setText<&R::achievements>},
        {"achievement_id", &R::setText<&R::achievementId>},
        {"processed", &R::setText<&R::processed>},
        {"newsfeed_template_id", &R::setText<&R::newsfeedTemplateId>},
        {"created", &R::setText<&R::created>},
    };
    return map;
}
