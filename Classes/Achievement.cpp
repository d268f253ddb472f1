/*
 * Builds an achievement from a server response through a table that pairs each JSON key with the
 * setter of one text field.
 */
#include "Achievement.h"

#include "platform/foundation/Json.h"

std::shared_ptr<Achievement> Achievement::create(const Json& response) {
    return createWithApiResponse<Achievement>(response);
}

const FieldMap<Achievement>& Achievement::GetFieldMapHelper() {
    using R = Achievement;
    // A function-local static: built on the first call and shared by later ones.
    static const FieldMap<Achievement> map{
        {"id", &R::setText<&R::achievementId>},
        {"name", &R::setText<&R::name>},
        {"details", &R::setText<&R::details>},
        {"image", &R::setText<&R::image>},
        {"image_square_25", &R::setText<&R::imageSquare25>},
        {"image_square_50", &R::setText<&R::imageSquare50>},
        {"image_square_75", &R::setText<&R::imageSquare75>},
        {"num_awarded", &R::setText<&R::numAwarded>},
    };
    return map;
}
