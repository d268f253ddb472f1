#pragma once
// A species a pet is adopted as, with its base values; the server may lock some of them.
#include <memory>

#include "RecordFields.h"

class AnimalType : public PlainFieldRecord<AnimalType> {
public:
    static std::shared_ptr<AnimalType> create(const Json& response);
    static const FieldMap<AnimalType>& GetFieldMapHelper();

    Text typeId;
    Text name;
    Text details;
    Text image;
    Text baseHp;
    Text baseEnergy;
    Text baseEnergyRefreshSeconds;
    Text baseMoneyRefreshSeconds;
    Text baseHpRefreshSeconds;
    Text baseMood;
    Text baseAttack;
    Text baseDefense;
    Text imageSquare75;
    Text imageSquare150;
    bool locked = false;
    Text lockedReason;

    void setLockedWithString(const Json& value);
};
