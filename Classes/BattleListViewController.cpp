/*
 * Names the tab on construction, then places a titled placeholder below the edge the base class
 * answers.
 */
#include "BattleListViewController.h"

#include "ZPPlaceholderTab.h"

BattleListViewController::BattleListViewController() {
    nameTabScreen(*this, {"Battle", "tab_bar_battle.png", 2, "Battle"});
}

double BattleListViewController::loadViewAndRespondWithY() {
    const double top = BasicTopLevelViewController::loadViewAndRespondWithY();
    addPlaceholderContent(*view(), top, title());
    return top;
}
