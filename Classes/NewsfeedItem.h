#pragma once
// One entry of the pet's news feed.
#include <memory>

#include "RecordFields.h"

class NewsfeedItem : public PlainFieldRecord<NewsfeedItem> {
public:
    static std::shared_ptr<NewsfeedItem> create(const Json& response);
    static const FieldMap<NewsfeedItem>& GetFieldMapHelper();

    // An actor id of "0" stands for the game itself, which has no profile to open.
    bool hasAnimalActor() const;
    bool hasImage() const;

    Text newsfeedItemId;
    Text actorUid;
    Text actorAnimalId;
    Text targetUid;
    Text targetAnimalId;
    Text title;
    Text content;
    Text pictureUrl;
    Text type;
};
