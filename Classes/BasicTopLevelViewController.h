#pragma once
// The base of the Home, Jobs and Battle tabs: a top-level screen that carries its own heads-up display
// at the top of its view and lays its content out below it. The tabs live for the whole run.
#include <memory>
#include <string>

#include "KestroViewController.h"
#include "TopLevelController.h"

class BasicTopLevelViewController : public KestroViewController, public TopLevelController {
public:
    using KestroViewController::KestroViewController;

    std::string className() const override { return "BasicTopLevelViewController"; }

    // A plain view with the heads-up display at its top.
    void loadView() override;
    // Puts the heads-up display into the view and answers its bottom edge, below which a tab lays out its
    // own content. Tabs that override it call this first. The display is a screen of its own that comes
    // later; until then the strip takes no room.
    virtual double loadViewAndRespondWithY();

    void handleSelected() override {}
    void handleLogin() override {}
    void handleLogout() override {}
    void handleDeath() override { showDeathView(); }
    void handleRevive() override { removeDeathView(); }

    // A dead pet puts nothing up over the tabs; the heads-up display shows the coma instead.
    void showDeathView() {}
    void removeDeathView();

protected:
    std::shared_ptr<UIView> deathBackground_;
};
