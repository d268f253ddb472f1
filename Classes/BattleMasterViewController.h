#pragma once
// The "Battle Master" tab. Until its play arrives it shows its title, so the tab bar is complete.
#include <string>

#include "KestroViewController.h"
#include "TopLevelController.h"

class BattleMasterViewController : public KestroViewController, public TopLevelController {
public:
    BattleMasterViewController();

    std::string className() const override { return "BattleMasterViewController"; }
    void loadView() override;

    void handleRevive() override {}
    void handleDeath() override {}
    void handleLogout() override {}
    void handleLogin() override {}
    void handleSelected() override {}
};
