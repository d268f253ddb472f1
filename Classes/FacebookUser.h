#pragma once
// One Facebook friend of the player, with the friend's pet in the game when there is one.
#include <memory>

#include "RecordFields.h"

class Animal;

class FacebookUser : public PlainFieldRecord<FacebookUser> {
public:
    static std::shared_ptr<FacebookUser> create(const Json& response);
    static const FieldMap<FacebookUser>& GetFieldMapHelper();

    void setAnimalWithApiResponse(const Json& value);
    void setInPosseWithString(const Json& value);
    void setInviteSentWithString(const Json& value);
    void setInviteReceivedWithString(const Json& value);

    Text facebookUserId;
    Text name;
    std::shared_ptr<Animal> animal;
    bool inPosse = false;
    bool inviteSent = false;
    bool inviteReceived = false;
};
