#pragma once
// The whole application against the sandbox, as the way in meets it: the screens that signing in
// leads to, a first battle's screen recorded in its place, and the screens as a player finds them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActionResult.h"
#include "Animal.h"
#include "AnimalTypeSelectionContainerController.h"
#include "CreateAccountViewController.h"
#include "HomeViewController.h"
#include "InitialLoginViewController.h"
#include "ProtagonistAnimal.h"
#include "ZPAppDelegate.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "app/SandboxApplication.h"
#include "platform/foundation/Json.h"
#include "platform/kits/SocialNetworkPlatform.h"
#include "platform/ui/UINavigationController.h"

// Time for a modal screen to slide in or out, with room to spare.
inline constexpr double kSlide = UIViewController::kModalTransitionDuration + 0.1;

// What the first battle's maker was handed, and the screen it made in the battle's place.
struct BattleOpening {
    std::string opponentName;
    Text battleId;
    Text firstActionHp;
    std::shared_ptr<UIViewController> screen;
};

class SignInTest : public ::testing::Test {
protected:
    void SetUp() override { SocialNetworkPlatform::resetForTests(); }
    void TearDown() override {
        app.reset();
        InitialLoginViewController::setBattleScreenMaker({});
        SocialNetworkPlatform::resetForTests();
    }

    void start(SandboxApplication::Options options = {}) {
        app = std::make_unique<SandboxApplication>(std::move(options));
        if (app->isLaunched()) arrive();
    }
    void start(SandboxApplication::WorldPreparation prepareWorld) {
        SandboxApplication::Options options;
        options.prepareWorld = std::move(prepareWorld);
        start(std::move(options));
    }
    // Every answer handled and every slide over.
    void arrive() {
        ASSERT_TRUE(app->settle());
        ASSERT_TRUE(app->advance(kSlide));
    }

    HeadlessDriver& driver() { return app->driver(); }
    std::shared_ptr<HomeViewController> home() { return app->application()->tabManager()->homeController(); }
    std::shared_ptr<InitialLoginViewController> signInScreen() {
        return std::dynamic_pointer_cast<InitialLoginViewController>(home()->modalViewController());
    }
    std::shared_ptr<CreateAccountViewController> createAccountScreen() {
        auto signIn = signInScreen();
        return signIn ? std::dynamic_pointer_cast<CreateAccountViewController>(signIn->modalViewController())
                      : nullptr;
    }
    bool isHome() { return home()->modalViewController() == nullptr; }
    // The species chooser showing on top, with the screen it was presented from.
    std::shared_ptr<AnimalTypeSelectionContainerController> chooser() {
        std::shared_ptr<UIViewController> top = home();
        while (top->modalViewController()) top = top->modalViewController();
        const auto navigation = std::dynamic_pointer_cast<UINavigationController>(top);
        return navigation ? std::dynamic_pointer_cast<AnimalTypeSelectionContainerController>(
                                navigation->viewControllers().front())
                          : nullptr;
    }
    UIViewController* chooserPresenter() {
        const auto shown = chooser();
        return shown ? shown->navigationController()->presentingViewController().get() : nullptr;
    }
    static ZPSession& session() { return ZPSession::sharedManager(); }
    std::string petName() {
        const auto& pet = session().protagonistAnimal();
        return pet && pet->name() ? *pet->name() : "(no pet)";
    }
    // The chooser's species rows are drawn, so they show no text.
    bool showsSpeciesRows() { return !driver().findAllByClass("AnimalTypeTableViewCell").empty(); }
    // As a player sees it: a view showing exactly that text.
    bool shows(std::string_view text) { return driver().findByText(text) != nullptr; }

    void recordFirstBattles() {
        InitialLoginViewController::setBattleScreenMaker(
            [this](const std::shared_ptr<Animal>& opponent, const Text& battleId,
                   const std::shared_ptr<ActionResult>& firstAction) {
                battle = BattleOpening{opponent->name().value_or(""), battleId, firstAction->hp,
                                       std::make_shared<UIViewController>()};
                return battle->screen;
            });
    }

    std::unique_ptr<SandboxApplication> app;
    std::optional<BattleOpening> battle;
};
