/*
 * Maps one feed entry of the server's answer to text fields and answers two questions about them.
 */
#include "NewsfeedItem.h"

#include "platform/foundation/Json.h"

std::shared_ptr<NewsfeedItem> NewsfeedItem::create(const Json& response) {
    return createWithApiResponse<NewsfeedItem>(response);
}

const FieldMap<NewsfeedItem>& NewsfeedItem::GetFieldMapHelper() {
    using R = NewsfeedItem;
    static const FieldMap<NewsfeedItem> map{
        {"id", &R::setText<&R::newsfeedItemId>},
        {"actor_uid", &R::setText<&R::actorUid>},
        {"actor_animal_id", &R::setText<&R::actorAnimalId>},
        {"target_uid", &R::setText<&R::targetUid>},
        {"target_animal_id", &R::setText<&R::targetAnimalId>},
        {"title", &R::setText<&R::title>},
        {"content", &R::setText<&R::content>},
        {"iphone_image", &R::setText<&R::pictureUrl>},
        {"type", &R::setText<&R::type>},
    };
    return map;
}

bool NewsfeedItem::hasAnimalActor() const {
    // Ids are kept as text, so the comparison is with "0" and not a number: "15" gives true, "0"
    // and an empty id give false.
    return !RecordFields::isEmpty(actorAnimalId) && actorAnimalId != "0";
}

bool NewsfeedItem::hasImage() const {
    return !RecordFields::isEmpty(pictureUrl);
}
