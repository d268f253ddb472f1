/*
 * Fills an invitation from JSON through a map of keys to setters. All its fields are kept as text,
 * "viewed" and "created" included, except the inviter's pet, which Animal::create() makes from the
 * nested value.
 */
#include "Invite.h"

#include "Animal.h"
#include "platform/foundation/Json.h"

std::shared_ptr<Invite> Invite::create(const Json& response) {
    return createWithApiResponse<Invite>(response);
}

const FieldMap<Invite>& Invite::GetFieldMapHelper() {
    using I = Invite;
    static const FieldMap<Invite> map{
        {"id", &I::setText<&I::inviteId>},
        {"inviter_uid", &I::setText<&I::inviterUid>},
        {"inviter_animal", &I::setInviterAnimalWithApiResponse},
        {"invitee_uid", &I::setText<&I::inviteeUid>},
        {"source", &I::setText<&I::source>},
        {"viewed", &I::setText<&I::viewed>},
        {"created", &I::setText<&I::created>},
    };
    return map;
}

void Invite::setInviterAnimalWithApiResponse(const Json& value) {
    inviterAnimal = Animal::create(value);
}
