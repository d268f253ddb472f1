#pragma once
// The "World" tab. Until its play arrives it shows its title, so the tab bar is complete.
#include <string>

#include "KestroViewController.h"
#include "TopLevelController.h"

class InviteOptionsViewController : public KestroViewController, public TopLevelController {
public:
    InviteOptionsViewController();

    std::string className() const override { return "InviteOptionsViewController"; }
    void loadView() override;

    void handleRevive() override {}
    void handleDeath() override {}
    void handleLogout() override {}
    void handleLogin() override {}
    void handleSelected() override {}

    // The pet's pending invitations: a count above 0 shows on the tab.
    void updateInviteCount(int count);
};
