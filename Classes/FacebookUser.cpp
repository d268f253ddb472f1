/*
 * Builds a friend's record from JSON through a map of keys to setters. The id and name are stored
 * as text, the posse and invitation states become booleans through RecordFields::flag, and the
 * nested "animal" value becomes a record of its own.
 */
#include "FacebookUser.h"

#include "Animal.h"
#include "platform/foundation/Json.h"

std::shared_ptr<FacebookUser> FacebookUser::create(const Json& response) {
    return createWithApiResponse<FacebookUser>(response);
}

const FieldMap<FacebookUser>& FacebookUser::GetFieldMapHelper() {
    using F = FacebookUser;
    static const FieldMap<FacebookUser> map{
        {"id", &F::setText<&F::facebookUserId>},      {"name", &F::setText<&F::name>},
        {"animal", &F::setAnimalWithApiResponse},     {"in_posse", &F::setInPosseWithString},
        {"invite_sent", &F::setInviteSentWithString}, {"invite_received", &F::setInviteReceivedWithString},
    };
    return map;
}

void FacebookUser::setAnimalWithApiResponse(const Json& value) {
    // The pointer is null until this setter runs, so readers must allow for a friend without a
    // pet.
    animal = Animal::create(value);
}
void FacebookUser::setInPosseWithString(const Json& value) {
    inPosse = RecordFields::flag(value);
}
void FacebookUser::setInviteSentWithString(const Json& value) {
    inviteSent = RecordFields::flag(value);
}
void FacebookUser::setInviteReceivedWithString(const Json& value) {
    inviteReceived = RecordFields::flag(value);
}
