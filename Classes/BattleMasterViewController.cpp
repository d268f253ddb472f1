/*
 * Names the tab on construction and fills its view from the top edge with a titled placeholder.
 */
#include "BattleMasterViewController.h"

#include "ZPPlaceholderTab.h"

BattleMasterViewController::BattleMasterViewController() {
    nameTabScreen(*this, {"Battle Master", "tab_bar_battle_master.png", 3, "Battle Master"});
}

void BattleMasterViewController::loadView() {
    KestroViewController::loadView();
    addPlaceholderContent(*view(), 0, title());
}
