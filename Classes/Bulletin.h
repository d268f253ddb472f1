#pragma once
// A message a player sent to all of their posse. It answers the sender's name, the text and the sender's pet
// id as a comment does, so both show in the same lists.
#include <memory>

#include "RecordFields.h"

class Bulletin : public PlainFieldRecord<Bulletin> {
public:
    static std::shared_ptr<Bulletin> create(const Json& response);
    static const FieldMap<Bulletin>& GetFieldMapHelper();

    Text bulletinId;
    Text senderUid;
    Text senderName;
    Text senderAnimalId;
    Text text;
    Text created;
};
