/*
 * Builds a species record from a JSON answer through a table that pairs each server key with the
 * setter for its member. The base values stay as text, ready for display, while the lock goes
 * through its own setter because it is a bool.
 */
#include "AnimalType.h"

#include "platform/foundation/Json.h"

std::shared_ptr<AnimalType> AnimalType::create(const Json& response) {
    return createWithApiResponse<AnimalType>(response);
}

// The table is built on the first call and shared by all records. A new server field needs both a
// member and an entry here.
const FieldMap<AnimalType>& AnimalType::GetFieldMapHelper() {
    using T = AnimalType;
    static const FieldMap<AnimalType> map{
        {"id", &T::setText<&T::typeId>},
        {"name", &T::setText<&T::name>},
        {"details", &T::setText<&T::details>},
        {"image", &T::setText<&T::image>},
        {"base_hp", &T::setText<&T::baseHp>},
        {"base_energy", &T::setText<&T::baseEnergy>},
        {"base_energy_refresh_seconds", &T::setText<&T::baseEnergyRefreshSeconds>},
        {"base_money_refresh_seconds", &T::setText<&T::baseMoneyRefreshSeconds>},
        {"base_hp_refresh_seconds", &T::setText<&T::baseHpRefreshSeconds>},
        {"base_mood", &T::setText<&T::baseMood>},
        {"base_atk", &T::setText<&T::baseAttack>},
        {"base_def", &T::setText<&T::baseDefense>},
        {"image_square_75", &T::setText<&T::imageSquare75>},
        {"image_square_150", &T::setText<&T::imageSquare150>},
        {"locked", &T::setLockedWithString},
        {"locked_reason", &T::setText<&T::lockedReason>},
    };
    return map;
}

void AnimalType::setLockedWithString(const Json& value) {
    locked = RecordFields::flag(value);
}
