/*
 * Holds one post as plain text members, built by create from a JSON answer and described by a
 * static field map.
 */
#pragma once
// A comment one player left for another.
#include <memory>

#include "RecordFields.h"

class Post : public PlainFieldRecord<Post> {
public:
    static std::shared_ptr<Post> create(const Json& response);
    static const FieldMap<Post>& GetFieldMapHelper();

    Text commentId;
    Text senderUid;
    Text senderAnimalId;
    Text senderName;
    Text receiverUid;
    Text text;
    Text created;
};
