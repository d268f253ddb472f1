/*
 * Gives the base set a factory making a shop collection per key.
 */
#include "ShopEquipmentSet.h"

#include "ShopItemRemoteCollection.h"

ShopEquipmentSet::ShopEquipmentSet()
    : EquipmentSet([](const std::string& key) { return std::make_shared<ShopItemRemoteCollection>(key); }) {}
