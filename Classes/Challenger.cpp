/*
 * Fills a record of one attackable pet from the server's answer, using a key table built on first
 * use and shared by all records.
 */
#include "Challenger.h"

#include "platform/foundation/Json.h"

std::shared_ptr<Challenger> Challenger::create(const Json& response) {
    return createWithApiResponse<Challenger>(response);
}

const FieldMap<Challenger>& Challenger::GetFieldMapHelper() {
    using C = Challenger;
    // Every entry uses the plain text setter, so counts such as level must be converted before any
    // arithmetic. The keys "total_wins" and "total_losses" land in the shorter names wins and
    // losses.
    static const FieldMap<Challenger> map{
        {"animal_id", &C::setText<&C::animalId>},
        {"animal_type_id", &C::setText<&C::animalTypeId>},
        {"animal_type_name", &C::setText<&C::animalTypeName>},
        {"weapon_image", &C::setText<&C::weaponImage>},
        {"armor_image", &C::setText<&C::armorImage>},
        {"accessory_1_image", &C::setText<&C::accessory1Image>},
        {"accessory_2_image", &C::setText<&C::accessory2Image>},
        {"name", &C::setText<&C::name>},
        {"level", &C::setText<&C::level>},
        {"total_wins", &C::setText<&C::wins>},
        {"total_losses", &C::setText<&C::losses>},
        {"posse_size", &C::setText<&C::posseSize>},
        {"image", &C::setText<&C::image>},
        {"is_bot", &C::setText<&C::isBot>},
    };
    return map;
}
