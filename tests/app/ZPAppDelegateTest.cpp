// The application as it launches against the sandbox: the tabs it builds, the overlay and the toast over
// the window, the picture store's memory on a memory warning, and the session file at termination.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HomeViewController.h"
#include "LoadingOverlayViewController.h"
#include "Notifier.h"
#include "ProtagonistAnimal.h"
#include "ReusableRemoteImageStoreWithFileCache.h"
#include "TopLevelController.h"
#include "ZPAppDelegate.h"
#include "ZPSession.h"
#include "ZPTabManager.h"
#include "app/SandboxApplication.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

namespace {

// A file that can't be opened gives an empty string, so a caller has to check what it parses from
// the result.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Looks at the window's direct subviews only and compares by identity; a view nested deeper counts
// as absent.
bool isInWindow(const UIWindow& window, const std::shared_ptr<UIView>& view) {
    for (const auto& subview : window.subviews())
        if (subview == view) return true;
    return false;
}

// The title on the tab bar and the title of the screen are separate fields because they can
// differ: the last tab reads "Invite" while its screen is titled "World".
struct TabCase {
    const char* className;
    const char* tabTitle;
    const char* picture;
    int tag;
    const char* screenTitle;
};
// The order is part of the expectation: row i is compared with tab i, and the tag equals that
// position.
const TabCase kTabs[] = {
    {"HomeViewController", "My Pet", "tab_bar_home.png", 0, "My Pet"},
    {"JobViewController", "Train", "tab_bar_jobs.png", 1, "Train"},
    {"BattleListViewController", "Battle", "tab_bar_battle.png", 2, "Battle"},
    {"BattleMasterViewController", "Battle Master", "tab_bar_battle_master.png", 3, "Battle Master"},
    {"InviteOptionsViewController", "Invite", "tab_bar_invite.png", 4, "World"},
};

class ZPAppDelegateTest : public ::testing::Test {
protected:
    // The default constructor launches, so each test of this fixture starts with the window and
    // the tabs in place.
    SandboxApplication app;
    // Both helpers dereference without a check; they hold only while `app` is alive and launched.
    ZPAppDelegate& delegate() { return *app.application(); }
    UIWindow& window() { return *delegate().window(); }
};

TEST_F(ZPAppDelegateTest, LaunchPutsTheFiveTabsInTheirOrderIntoTheKeyWindow) {
    ASSERT_TRUE(app.application());
    EXPECT_EQ(app.driver().window(), delegate().window());
    EXPECT_TRUE(window().isKeyWindow());
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::blackOpaque);

    const auto& manager = *delegate().tabManager();
    EXPECT_TRUE(isInWindow(window(), manager.getTabBarView()));
    const auto& tabs = manager.viewControllerList();
    // A wrong count stops the test here, before the loop could index past the end of `kTabs`.
    ASSERT_EQ(tabs.size(), std::size(kTabs));
    for (size_t i = 0; i < tabs.size(); ++i) {
        const TabCase& expected = kTabs[i];
        const auto& tab = *tabs[i];
        EXPECT_EQ(tab.className(), expected.className);
        EXPECT_EQ(tab.title(), expected.screenTitle) << expected.className;
        EXPECT_EQ(tab.tabBarItem()->title(), expected.tabTitle) << expected.className;
        EXPECT_EQ(tab.tabBarItem()->tag(), expected.tag) << expected.className;
        // This compares pointers, so it relies on `imageNamed` handing out the same object for the
        // same name.
        EXPECT_EQ(tab.tabBarItem()->image(), UIImage::imageNamed(expected.picture)) << expected.className;
        // The tab has to be a `TopLevelController` besides being a view controller, the pairing
        // that `RecordingTab` below also has.
        EXPECT_NE(dynamic_cast<const TopLevelController*>(&tab), nullptr) << expected.className;
        // Each tab is the root of its own navigation controller, and both share one tab bar item.
        EXPECT_EQ(manager.navigationControllerList()[i]->viewControllers().front(), tabs[i]);
        EXPECT_EQ(manager.navigationControllerList()[i]->tabBarItem(), tab.tabBarItem())
            << expected.className;
    }
    EXPECT_EQ(manager.tabBarController()->viewControllers().size(), std::size(kTabs));
}

// Nothing settles first: the sign-in screen must be up without waiting for any answer from the
// server.
TEST_F(ZPAppDelegateTest, TheSignInScreenCoversTheHomeTabFromTheFirstFrame) {
    const auto home = delegate().tabManager()->homeController();
    const auto signIn = home->modalViewController();
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->className(), "InitialLoginViewController");
    EXPECT_TRUE(app.driver().isShown(*signIn->view()));
    EXPECT_EQ(signIn->view()->frame(), UIScreen::mainScreen().applicationFrame());
}

TEST_F(ZPAppDelegateTest, TwoShowsMakeOneOverlayWithTheSecondTextAndOneHideEndsIt) {
    delegate().showLoadingOverlayWithText("Doing Job");
    delegate().showLoadingOverlayWithText("Purchasing");
    const auto overlay = delegate().loadingOverlay()->view();
    size_t overlays = 0;
    // The comparison adds 1 for each place the overlay's view holds in the window, so adding it
    // twice would give 2.
    for (const auto& subview : window().subviews()) overlays += subview == overlay;
    EXPECT_EQ(overlays, 1u);
    // The last subview is drawn over the others, so `back()` is the topmost view.
    EXPECT_EQ(window().subviews().back(), overlay);
    EXPECT_TRUE(app.driver().findByText("Purchasing"));
    EXPECT_FALSE(app.driver().findByText("Doing Job"));
    EXPECT_TRUE(delegate().loadingOverlay()->indicator()->isAnimating());

    // Two shows came before this single hide, so shows must not be counted and paired with hides.
    delegate().hideLoadingOverlay();
    EXPECT_FALSE(isInWindow(window(), overlay));
    EXPECT_FALSE(app.driver().findByText("Purchasing"));
}

TEST_F(ZPAppDelegateTest, TheOverlayComesBackOnTopOfWhatWasShownMeanwhile) {
    delegate().showLoadingOverlayWithText("Sending");
    delegate().showPlainTextNotification("Sent invite.");
    // The toast now lies above the overlay. Showing the overlay again has to raise it, even though
    // it is already in the window.
    delegate().showLoadingOverlayWithText("Sending");
    EXPECT_EQ(window().subviews().back(), delegate().loadingOverlay()->view());
}

TEST_F(ZPAppDelegateTest, TheToastGoesOnTopOfTheWindowAndANewOneReplacesIt) {
    delegate().showLoadingOverlayWithText("Selling");
    delegate().showPlainTextNotification("You sold a sword.");
    const auto toast = delegate().notifier();
    EXPECT_EQ(window().subviews().back(), toast);
    EXPECT_EQ(toast->message(), std::optional<std::string>("You sold a sword."));

    delegate().showNotification("<b>+10</b> experience", 280, 100);
    size_t toasts = 0;
    // `toast` was fetched before the second notification. Finding the same object once means the
    // view is reused with a new message, not joined by another.
    for (const auto& subview : window().subviews()) toasts += subview == toast;
    EXPECT_EQ(toasts, 1u);
    EXPECT_EQ(toast->message(), std::optional<std::string>("<b>+10</b> experience"));
    // Width and height are those passed in; a left edge of 20 centres 280 in a width of 320, as 20
    // + 280 + 20 = 320.
    EXPECT_EQ(toast->frame(), CGRectMake(20, 160, 280, 100));
}

TEST_F(ZPAppDelegateTest, AMemoryWarningEmptiesThePictureMemoryAndKeepsTheFiles) {
    const auto& store = delegate().imageStoreWithFileCache();
    const std::string url = app.serverUrl() + "/images/fox_50.png";
    struct Receiver {
        int calls = 0;
    };
    auto receiver = std::make_shared<Receiver>();
    const auto ask = [&] {
        store->getObjectWithKey(url, ReusableRemoteImageStoreWithFileCache::ObjectAction::forTarget<Receiver>(
                                         receiver, [receiver](const auto& image, const std::string&) {
                                             // Only an answer with a picture counts, so a failed
                                             // download leaves the count as it is and the wait
                                             // below runs out.
                                             if (image) ++receiver->calls;
                                         }));
    };
    ask();
    // This waits for one answer and not for the whole application, and it makes sure the picture
    // has been in memory before the warning.
    ASSERT_TRUE(app.waitFor([&] { return receiver->calls == 1; }));
    const std::string file =
        store->dataPath() + "/" + ReusableRemoteImageStoreWithFileCache::getHashOfImageUrl(url);
    ASSERT_TRUE(std::filesystem::exists(file));

    UIApplication::sharedApplication()->receiveMemoryWarning();
    EXPECT_TRUE(std::filesystem::exists(file));
    // With its file gone too, a picture only memory could give is now downloaded again: no answer
    // comes within the request.
    std::filesystem::remove(file);
    ask();
    // A picture held in memory or on disk is answered within the request, which would make the
    // count 2 already. Still 1 means that both are gone.
    EXPECT_EQ(receiver->calls, 1);
    // The second answer shows that the store still downloads after the warning.
    ASSERT_TRUE(app.waitFor([&] { return receiver->calls == 2; }));
}

TEST_F(ZPAppDelegateTest, ALostConnectionCoversTheWindowWithTheConnectionRequiredPicture) {
    // The way in settles first: account creation, presented when the start-up answer comes, would
    // otherwise land over the picture whenever that answer is the later of the two.
    ASSERT_TRUE(app.settle());
    struct Receiver {};
    // The receiver has nothing to record, since the outcome is looked for in the window; it is
    // there because an action needs a target.
    auto receiver = std::make_shared<Receiver>();
    // Nobody listens on port 1 of the loopback: the download fails to connect.
    delegate().imageStoreWithFileCache()->getObjectWithKey(
        "http://127.0.0.1:1/fox_50.png",
        ReusableRemoteImageStoreWithFileCache::ObjectAction::forTarget<Receiver>(
            receiver, [](const auto&, const auto&) {}));
    // The cast gives null when the topmost view isn't an image view, so the condition stays false
    // until the picture lies on top.
    const auto coversWindow = [&] {
        const auto top = std::dynamic_pointer_cast<UIImageView>(window().subviews().back());
        return top && top->image() == UIImage::imageNamed("splash_fullscreen_connection_required.png");
    };
    EXPECT_TRUE(app.waitFor(coversWindow));
}

TEST_F(ZPAppDelegateTest, TerminationWritesOnlyTheTwoSwitches) {
    // The switches get opposite values, so a mix-up of the two, or one value written for both,
    // would show.
    ZPSession::sharedManager().setCanPlaySounds(true);
    ZPSession::sharedManager().setCanPlayVibration(false);
    app.driver().terminate();

    const auto stored = propertyListDictionary(readAll(documentsDirectory() + "/session.plist"));
    ASSERT_TRUE(stored);
    // The whole dictionary is compared, so any further key in the file fails the test. The
    // switches are stored as the strings "1" and "0", not as booleans.
    EXPECT_EQ(*stored, Json({{"sound", "1"}, {"vibration", "0"}}));
}

// Writes each event to a log shared by all tabs, which shows the order across tabs as well as
// within one. The log is held by reference and has to outlive the tabs.
struct RecordingTab : UIViewController, TopLevelController {
    RecordingTab(std::vector<std::string>& log, int index) : log(log), index(index) {}
    void handleRevive() override { note("revive"); }
    void handleDeath() override { note("death"); }
    void handleLogout() override { note("logout"); }
    void handleLogin() override { note("login"); }
    void handleSelected() override { note("selected"); }
    // Event first, then position: tab 2 told of a login writes "login 2".
    void note(const std::string& what) { log.push_back(what + " " + std::to_string(index)); }
    std::vector<std::string>& log;
    int index;
};

// Stands outside the fixture because the application must not launch here: the manager under test
// gets its own tabs, and the application supplies only clean shared state and settings.
TEST(ZPTabManagerTest, LoginWithAPetInAComaTellsEveryTabOfTheLoginThenOfTheDeath) {
    SandboxApplication::Options notLaunched;
    notLaunched.launch = false;
    SandboxApplication app(notLaunched);
    HeadlessDriver driver;
    // 0 of 80 hit points is what puts the pet in a coma. The session has to hold the pet before
    // `login` is called.
    auto pet = ProtagonistAnimal::create(Json{{"id", "7"}, {"hp", "0"}, {"hp_max", "80"}});
    ZPSession::sharedManager().setProtagonistAnimal(pet);
    std::vector<std::string> log;
    const auto manager = ZPTabManager::create();
    std::vector<std::shared_ptr<UIViewController>> tabs;
    // Three tabs are enough to tell the two possible orders apart.
    for (int i = 0; i < 3; ++i) tabs.push_back(std::make_shared<RecordingTab>(log, i));
    manager->setViewControllers(tabs);

    manager->login();
    // Every tab hears of the login before the first hears of the death; telling tab by tab would
    // give "login 0", "death 0", "login 1". The exact match also rules out further events, such as
    // a selection.
    EXPECT_EQ(log,
              (std::vector<std::string>{"login 0", "login 1", "login 2", "death 0", "death 1", "death 2"}));
}

}  // namespace
