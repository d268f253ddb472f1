/*
 * Maps a posse message from the server's answer onto text fields, through one table shared by all
 * bulletins.
 */
#include "Bulletin.h"

#include "platform/foundation/Json.h"

std::shared_ptr<Bulletin> Bulletin::create(const Json& response) {
    return createWithApiResponse<Bulletin>(response);
}

const FieldMap<Bulletin>& Bulletin::GetFieldMapHelper() {
    using R = Bulletin;
    // Both "id" and "bulletin_id" write bulletinId, so either name in the answer is enough to
    // identify the message.
    static const FieldMap<Bulletin> map{
        {"id", &R::setText<&R::bulletinId>},
        {"bulletin_id", &R::setText<&R::bulletinId>},
        {"sender_uid", &R::setText<&R::senderUid>},
        {"sender_name", &R::setText<&R::senderName>},
        {"sender_animal_id", &R::setText<&R::senderAnimalId>},
        {"text", &R::setText<&R::text>},
        {"created", &R::setText<&R::created>},
    };
    return map;
}
