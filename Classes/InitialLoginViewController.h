#pragma once
// The screen over the home tab at every start: it signs in by the device's identifier, hands the social
// network's credentials to the session, shows the server's start-up message, tells the tabs that the
// player is in, and leaves the player at home, in a first battle or choosing a first pet. A device the
// server does not know goes on to account creation, which ends here again.
#include <functional>
#include <memory>
#include <string>

#include "KestroViewController.h"
#include "RecordFields.h"
#include "platform/ui/UIAlertView.h"

class ActionResult;
class Animal;

class InitialLoginViewController : public KestroViewController, public UIAlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "InitialLoginView";

    // Loads "InitialLoginView".
    InitialLoginViewController();
    ~InitialLoginViewController() override;

    std::string className() const override { return "InitialLoginViewController"; }
    void viewDidLoad() override;

    // The start-up call.
    void getSession();
    void handleSuccessfulAuthResponse(const Json& responseCode, const Json& parsedResponse);
    void handleFailedAuthResponse();
    // Signs the session in with a successful answer; the create-account screen calls it too.
    void handleSuccessfulLogin(const Json& answer);
    // After sign-in (and the start-up message): the tabs hear of it, then home, battle or species chooser.
    void handleSuccessfulLoginHelper(const Json& answer);
    void showNewAnimalViews();
    // The start-up message was dismissed.
    void clickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    bool stopLogin() const { return stopLogin_; }

    // The first battle's screen belongs to the battle, which installs how it is made; until one is
    // installed a sign-in that names a battle leads home.
    using BattleScreenMaker = std::function<std::shared_ptr<UIViewController>(
        const std::shared_ptr<Animal>& opponent, const Text& battleId,
        const std::shared_ptr<ActionResult>& initialAction)>;
    static void setBattleScreenMaker(BattleScreenMaker maker);
    // How the species chooser is opened over the screen showing: adoption's own chooser, unless a test
    // puts another in its place; none puts the chooser back.
    using SpeciesChooserOpener = std::function<void(UIViewController& topMostScreen)>;
    static void setSpeciesChooserOpener(SpeciesChooserOpener opener);

private:
    std::shared_ptr<InitialLoginViewController> self();
    void showInitialMessage(const Json& answer);
    void showFirstBattle(const Json& answer);
    void presentCreateAccount();

    bool stopLogin_ = false;
    // The sign-in answer, kept while the start-up message shows.
    std::unique_ptr<Json> storedSessionData_;
};
