#pragma once
// The "Battle" tab. Until its play arrives it shows its title, so the tab bar is complete.
#include <string>

#include "BasicTopLevelViewController.h"

class BattleListViewController : public BasicTopLevelViewController {
public:
    BattleListViewController();

    std::string className() const override { return "BattleListViewController"; }
    double loadViewAndRespondWithY() override;
};
