#pragma once
// One pet of the battle list that the player may attack. Every value is kept as the server sent it:
// "is_bot" goes back to the server unchanged when the battle starts.
#include <memory>

#include "RecordFields.h"

class Challenger : public PlainFieldRecord<Challenger> {
public:
    static std::shared_ptr<Challenger> create(const Json& response);
    static const FieldMap<Challenger>& GetFieldMapHelper();

    Text animalId;
    Text animalTypeId;
    Text animalTypeName;
    Text weaponImage;
    Text armorImage;
    Text accessory1Image;
    Text accessory2Image;
    Text name;
    Text level;
    Text wins;
    Text losses;
    Text posseSize;
    Text image;
    Text isBot;
};
