/*
 * Declares the record of one invitation, which create() fills from JSON through the field map.
 */
#pragma once
// A pending invitation into the player's posse.
#include <memory>

#include "RecordFields.h"

class Animal;

class Invite : public PlainFieldRecord<Invite> {
public:
    static std::shared_ptr<Invite> create(const Json& response);
    static const FieldMap<Invite>& GetFieldMapHelper();

    void setInviterAnimalWithApiResponse(const Json& value);

    Text inviteId;
    Text inviterUid;
    // Null until its setter runs; code that looks inside must include Animal.h itself.
    std::shared_ptr<Animal> inviterAnimal;
    Text inviteeUid;
    Text source;
    Text viewed;
    Text created;
};
