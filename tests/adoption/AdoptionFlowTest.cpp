// Adopting a pet through the whole application against the sandbox server, as a player does it: the
// species chooser after the first sign-in, a locked species that says why, the species page, the form,
// and the new pet becoming the player's, with every tab told of the login and the welcome page next.
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimalType.h"
#include "AnimalTypeDetailViewController.h"
#include "AnimalTypeSelectionContainerController.h"
#include "AnimalTypeSelectionController.h"
#include "AnimalTypeTableViewCell.h"
#include "HomeViewController.h"
#include "NewAnimalSetupViewController.h"
#include "PostNewAccountViewController.h"
#include "ProtagonistAnimal.h"
#include "TopLevelController.h"
#include "ZPAppDelegate.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "app/SandboxApplication.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "support/ReferenceImage.h"

namespace {

// An account for this device that has no pet yet.
void accountWithoutPet(SandboxApplication::World& world, const std::string& udid) {
    // The entry lists no pet, which is what makes the chooser open by itself. The address turns up
    // again in the adoption form, where the first test expects it filled in.
    world["accounts"].push_back({{"udid", udid}, {"email", "kim@example.com"}});
}

// A tab that writes down what the tab manager tells it.
class RecordingTab : public UIViewController, public TopLevelController {
public:
    void handleRevive() override { calls.push_back("revive"); }
    void handleDeath() override { calls.push_back("death"); }
    void handleLogout() override { calls.push_back("logout"); }
    void handleLogin() override { calls.push_back("login"); }
    void handleSelected() override { calls.push_back("selected"); }
    // Kept in the order of the calls, because the test compares the whole list: an extra call or a
    // swapped pair fails it too.
    std::vector<std::string> calls;
};

class AdoptionFlowTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because the world must be prepared before the
    // application is made and every test wants another one.
    void start(SandboxApplication::WorldPreparation prepareWorld) {
        app_ = std::make_unique<SandboxApplication>(std::move(prepareWorld));
        ASSERT_TRUE(app_->settle());
        finishTransitions();
    }

    HeadlessDriver& driver() { return app_->driver(); }

    // Moves the clock by the length of a push or pop. The closing of a presented screen has its
    // own duration, which the second test advances by itself.
    void finishTransitions() { ASSERT_TRUE(app_->advance(UINavigationController::kTransitionDuration)); }

    // The screen on top of everything presented over the tabs.
    std::shared_ptr<UIViewController> topMost() {
        // Follows the chain of presented screens from the home tab; with nothing presented the
        // home screen itself is the answer.
        std::shared_ptr<UIViewController> screen = app_->application()->tabManager()->homeController();
        while (screen->modalViewController()) screen = screen->modalViewController();
        return screen;
    }
    std::shared_ptr<UINavigationController> presentedNavigation() {
        // Null when the topmost screen is no navigation controller, which is how the second test
        // sees that the chooser has closed.
        return std::dynamic_pointer_cast<UINavigationController>(topMost());
    }
    template <class Screen>
    std::shared_ptr<Screen> topScreen() {
        auto navigation = presentedNavigation();
        // Null both when nothing is presented and when another kind of screen is on top, so the
        // tests print the view tree beside the failed assertion to tell the two apart.
        return navigation ? std::dynamic_pointer_cast<Screen>(navigation->topViewController()) : nullptr;
    }

    // The chooser's rows from the top down.
    std::vector<std::shared_ptr<AnimalTypeTableViewCell>> speciesRows() {
        std::vector<std::shared_ptr<AnimalTypeTableViewCell>> rows;
        for (const auto& view : driver().findAllByClass("AnimalTypeTableViewCell"))
            rows.push_back(std::static_pointer_cast<AnimalTypeTableViewCell>(view));
        // The order in which the driver finds the views need not be their order on screen, so the
        // rows are sorted by their top edge. Their frames can be compared as they are because the
        // rows share one table.
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a->frame().origin.y < b->frame().origin.y; });
        return rows;
    }
    std::shared_ptr<AnimalTypeTableViewCell> rowOf(const std::string& name) {
        for (const auto& row : speciesRows())
            if (row->animalType()->name == name) return row;
        // A species without a row gives null, which tapRow turns into a failed assertion.
        return nullptr;
    }

    // A finger on the part of the row that shows: the last row shows only its top.
    void tapRow(const std::shared_ptr<AnimalTypeTableViewCell>& row) {
        ASSERT_TRUE(row);
        const CGRect table = row->superview()->convertRectToView(row->superview()->bounds(), nullptr);
        // Both rectangles are in window coordinates. If a row ran from 440 to 540 in a table that
        // ends at 480, 440 to 480 would be left and the tap would land at 460; the row's own
        // middle, 490, would miss the table. A third of the way across keeps the finger off the
        // accessory button at the right end.
        const CGRect shown = CGRectIntersection(row->convertRectToView(row->bounds(), nullptr), table);
        driver().tap(
            CGPointMake(shown.origin.x + shown.size.width / 3, shown.origin.y + shown.size.height / 2));
    }

    void render(const std::string& reference) {
        auto picture = driver().render();
        EXPECT_TRUE(matchesReferenceImage(picture->cairoSurface(), "adoption/references/" + reference));
    }

    std::unique_ptr<SandboxApplication> app_;
};

TEST_F(AdoptionFlowTest, AFirstPetIsAdoptedFromTheChooserThatOpensAfterSignIn) {
    start(accountWithoutPet);
    auto chooser = std::dynamic_pointer_cast<AnimalTypeSelectionContainerController>(
        presentedNavigation() ? presentedNavigation()->topViewController() : nullptr);
    ASSERT_TRUE(chooser) << driver().dump();
    EXPECT_EQ(chooser->navigationTitle(), "Choose Type");
    EXPECT_EQ(chooser->navigationItem()->leftBarButtonItem(), nullptr) << "without a pet there is no way out";

    std::vector<std::string> names;
    for (const auto& row : speciesRows()) names.push_back(row->animalType()->name.value_or(""));
    // The order matters here as well: the locked dragon comes after the species that can be
    // adopted.
    EXPECT_EQ(names, (std::vector<std::string>{"Fox", "Bunny", "Owl", "Turtle", "Dragon"}));
    EXPECT_EQ(rowOf("Fox")->accessoryType(), UITableViewCellAccessoryType::detailDisclosureButton);
    EXPECT_EQ(rowOf("Dragon")->accessoryType(), UITableViewCellAccessoryType::none);
    driver().drag(CGPointMake(160, 400), CGPointMake(160, 200));  // down to the locked species
    render("species_chooser.png");

    tapRow(rowOf("Dragon"));
    auto locked = driver().alertShowing();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->title, "Animal Locked");
    EXPECT_EQ(locked->message, "Raise another pet to level 10 to hatch a dragon.");
    EXPECT_EQ(locked->buttons, std::vector<std::string>{"OK"});
    driver().tapAlertButton("OK");
    // Compares the controller itself, so a second chooser pushed on top would fail as well.
    EXPECT_EQ(presentedNavigation()->topViewController(), chooser) << "a locked species does not open";

    tapRow(rowOf("Fox"));
    finishTransitions();
    auto page = topScreen<AnimalTypeDetailViewController>();
    ASSERT_TRUE(page) << driver().dump();
    EXPECT_EQ(page->navigationTitle(), "Fox");
    EXPECT_TRUE(driver().findByText("90/90"));
    render("species_page.png");

    driver().tapText("Adopt Fox");
    finishTransitions();
    auto form = topScreen<NewAnimalSetupViewController>();
    ASSERT_TRUE(form) << driver().dump();
    EXPECT_EQ(form->email->text(), "kim@example.com");
    // Typed without a tap on a field, since the form opens with the keyboard in the pet's name.
    driver().type("Pip");
    render("adoption_form.png");

    // Added only now, after the sign-in at the start has run its course, so the list holds nothing
    // but what the adoption causes. The manager's list is copied, extended and set again, which
    // keeps the application's own tabs.
    auto tab = std::make_shared<RecordingTab>();
    auto tabs = app_->application()->tabManager()->viewControllerList();
    tabs.push_back(tab);
    app_->application()->tabManager()->setViewControllerList(tabs);
    // The keyboard covers the create button, so the form is dragged up before the tap.
    driver().drag(CGPointMake(160, 250), CGPointMake(160, 60));
    driver().tap(form->createAnimalButton);
    // Looked for before settle lets the server's answer in: the notice shows only while the
    // request is under way, and is expected to be gone afterwards.
    EXPECT_TRUE(driver().findByText("Adopting"));
    ASSERT_TRUE(app_->settle());
    finishTransitions();

    const auto& pet = ZPSession::sharedManager().protagonistAnimal();
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->name(), "Pip");
    EXPECT_EQ(tab->calls, (std::vector<std::string>{"login", "revive"}));
    EXPECT_FALSE(driver().findByText("Adopting"));
    EXPECT_TRUE(topScreen<PostNewAccountViewController>()) << driver().dump();
}

TEST_F(AdoptionFlowTest, APlayerWithAPetMayCancelTheChooserAndIsNotAskedForAPhoneNumber) {
    start(SandboxApplication::withAccount("Rusty"));
    // This account has a pet, so the chooser does not open by itself and the test presents it over
    // whatever is on top.
    AnimalTypeSelectionContainerController::presentOver(*topMost());
    ASSERT_TRUE(app_->settle());
    finishTransitions();
    auto chooser = std::dynamic_pointer_cast<AnimalTypeSelectionContainerController>(
        presentedNavigation()->topViewController());
    ASSERT_TRUE(chooser);
    auto cancel = chooser->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->systemItem(), UIBarButtonSystemItem::cancel);

    tapRow(rowOf("Owl"));
    finishTransitions();
    driver().tapText("Adopt Owl");
    finishTransitions();
    auto form = topScreen<NewAnimalSetupViewController>();
    ASSERT_TRUE(form);
    EXPECT_FALSE(driver().isShown(*form->phoneNumber));
    // The way back goes through the back buttons, which carry the title of the screen beneath:
    // "Owl" leaves the form and "Choose Type" leaves the species page. Each pop must finish before
    // the next button is looked for.
    driver().tapText("Owl");
    finishTransitions();
    driver().tapText("Choose Type");
    finishTransitions();

    driver().tapText("Cancel");
    ASSERT_TRUE(app_->advance(UIViewController::kModalTransitionDuration));
    EXPECT_EQ(presentedNavigation(), nullptr) << "the chooser has closed";
}

}  // namespace
