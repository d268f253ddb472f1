#pragma once
// What every tab's screen answers: the tab manager tells it when its tab is chosen and when the player
// logs in or out; the game tells it when the player's pet dies or comes back.
class TopLevelController {
public:
    virtual ~TopLevelController() = default;

    virtual void handleRevive() = 0;
    virtual void handleDeath() = 0;
    virtual void handleLogout() = 0;
    virtual void handleLogin() = 0;
    virtual void handleSelected() = 0;
};
