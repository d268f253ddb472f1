/*
 * Maps one post of the server's answer to text fields through a table built on first use.
 */
#include "Post.h"

#include "platform/foundation/Json.h"

std::shared_ptr<Post> Post::create(const Json& response) {
    return createWithApiResponse<Post>(response);
}

const FieldMap<Post>& Post::GetFieldMapHelper() {
    using R = Post;
    // The post's id goes to commentId, and created stays text as well, without being parsed as a
    // time.
    static const FieldMap<Post> map{
        {"id", &R::setText<&R::commentId>},
        {"sender_uid", &R::setText<&R::senderUid>},
        {"sender_animal_id", &R::setText<&R::senderAnimalId>},
        {"sender_name", &R::setText<&R::senderName>},
        {"receiver_uid", &R::setText<&R::receiverUid>},
        {"text", &R::setText<&R::text>},
        {"created", &R::setText<&R::created>},
    };
    return map;
}
