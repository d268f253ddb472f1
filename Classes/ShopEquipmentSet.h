#pragma once
// What the shop sells, by category.
#include "EquipmentSet.h"

class ShopEquipmentSet : public EquipmentSet {
public:
    ShopEquipmentSet();
};
