// The feed-story and permission dialogs drawn over the client, the answers their delegates hear, and
// every dialog where Facebook has not been set up.
#include <gtest/gtest.h>

#include <functional>

#include "KitsTestSupport.h"
#include "foundation/TemporaryFolder.h"
#include "platform/graphics/UIImage.h"
#include "platform/kits/DesktopFacebookKit.h"
#include "platform/kits/FBQuestionDialog.h"
#include "platform/shell/HeadlessDriver.h"
#include "support/ReferenceImage.h"

namespace {

// Shows dialogs made by the desktop kit on a headless screen, taps their buttons by text and
// compares what the delegate wrote down. A kit comes from kitWith, which also installs it for the
// whole process until TearDown. The outcome is read in two places: the words in the shared answers
// object, and the number of FBQuestionDialog views still on the screen. A test that runs several
// dialogs must therefore close each one and clear the words before the next.
const char kStory[] = R"({"title": "Rex won a battle!", "images": ["rex.png"], "level": 7})";

class FacebookDialogsTest : public ::testing::Test {
protected:
    void TearDown() override { FacebookKit::install(nullptr); }

    // Installs the kit it makes in place of the one before, so a test may call it several times
    // with different settings.
    std::shared_ptr<DesktopFacebookKit> kitWith(const Settings& settings) {
        auto kit = std::make_shared<DesktopFacebookKit>(settings);
        FacebookKit::install(kit);
        return kit;
    }
    // The login address only has to be present for the kit to count as set up; these tests need no
    // answer from it.
    std::shared_ptr<DesktopFacebookKit> setUpKit() {
        return kitWith(facebookSettings(folder.path(), "http://127.0.0.1:1/login"));
    }
    // Counts views by class name, so zero after a tap means that the dialog has left the view tree
    // and not merely that its delegate was told.
    size_t dialogsShowing() const { return driver.findAllByClass("FBQuestionDialog").size(); }

    TemporaryFolder folder;
    HeadlessDriver driver;
    std::shared_ptr<RecordedDialogAnswers> answers = std::make_shared<RecordedDialogAnswers>();
};

TEST_F(FacebookDialogsTest, TheStoryAndThePermissionTellTheirDelegateWhichAnswerWasTapped) {
    auto kit = setUpKit();
    using Make = std::function<std::shared_ptr<FBDialog>()>;
    // A function and not a dialog, because the tap that ends a case also closes its dialog and the
    // next case needs a new one.
    const Make story = [&] { return kit->feedStoryDialog(123456789012, kStory, answers); };
    const Make permission = [&] { return kit->permissionDialog("publish_stream", answers); };
    // The expected detail of a story is its title with the level on the line below; the entry for
    // images adds no text.
    const struct {
        const Make& make;
        const char* title;
        const char* detail;
        const char* tapped;
        const char* heard;
    } cases[] = {
        {story, "Publish Story", "Rex won a battle!\n7", "Publish", "succeeded"},
        {story, "Publish Story", "Rex won a battle!\n7", "Skip", "cancelled"},
        {permission, "Request for Permission", "publish_stream", "Allow", "succeeded"},
        {permission, "Request for Permission", "publish_stream", "Don't Allow", "cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.tapped);
        // The cases share one delegate, and the exact comparison below would otherwise still see
        // the word of the case before.
        answers->heard.clear();
        c.make()->show();
        EXPECT_TRUE(driver.findByText(c.title));
        EXPECT_TRUE(driver.findByText(c.detail));

        driver.tapText(c.tapped);

        EXPECT_EQ(answers->heard, (std::vector<std::string>{c.heard}));
        EXPECT_EQ(dialogsShowing(), 0u);
    }
}

// One story after another: the delegate of a published story may show the next one at once.
TEST_F(FacebookDialogsTest, TheNextDialogShowsAloneOnceThePreviousHasGone) {
    auto kit = setUpKit();
    struct Chain : RecordedDialogAnswers {
        std::function<void()> next;
        // Records the answer first and then shows the next story from inside the callback, while
        // the first dialog is still being answered.
        void dialogDidSucceed(const FBDialog& dialog) override {
            RecordedDialogAnswers::dialogDidSucceed(dialog);
            // The exchange empties next before calling it. The second story has the same delegate,
            // so its own success comes through here again and must find nothing left to show;
            // otherwise each Publish would bring up another story.
            if (next) std::exchange(next, nullptr)();
        }
    };
    auto chain = std::make_shared<Chain>();
    // Captures by reference, since a copy of chain stored inside chain itself would be an
    // ownership cycle for as long as the function is kept.
    chain->next = [&] { kit->feedStoryDialog(2, R"({"title": "Rex found a bone"})", chain)->show(); };
    kit->feedStoryDialog(1, kStory, chain)->show();

    driver.tapText("Publish");

    // Exactly one: the first dialog is gone although the second was shown during its callback.
    EXPECT_EQ(dialogsShowing(), 1u);
    EXPECT_TRUE(driver.findByText("Rex found a bone"));
    driver.tapText("Publish");
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"succeeded", "succeeded"}));
    EXPECT_EQ(dialogsShowing(), 0u);
}

TEST_F(FacebookDialogsTest, WithoutTheSignInPageOrTheApplicationsKeysFacebookIsNotAvailable) {
    Settings noPage = facebookSettings(folder.path(), std::nullopt);
    Settings noKey = facebookSettings(folder.path(), "http://127.0.0.1:1/login");
    // Each of the three settings lacks one value and has the other two, so each value is shown to
    // be needed by itself.
    noKey.facebookApiKey.reset();
    Settings noSecret = facebookSettings(folder.path(), "http://127.0.0.1:1/login");
    noSecret.facebookAppSecret.reset();
    const struct {
        const char* name;
        const Settings& settings;
    } cases[] = {
        {"no sign-in page", noPage},
        {"no application key", noKey},
        {"no application secret", noSecret},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto kit = kitWith(c.settings);
        answers->heard.clear();
        const std::shared_ptr<FBDialog> dialogs[] = {
            kit->loginDialog(kit->sessionForApplication(kFacebookKey, kFacebookSecret, {})),
            kit->feedStoryDialog(1, kStory, answers),
            kit->permissionDialog("email", answers),
        };
        for (const auto& dialog : dialogs) {
            dialog->show();
            EXPECT_TRUE(driver.findByText("Facebook is not available here."));
            // Closes the message before the next dialog is shown, since one left open would
            // satisfy the next search for the same text.
            driver.tapText("OK");
            EXPECT_EQ(dialogsShowing(), 0u);
        }
        // Two words for three dialogs: the story and the permission report the missing setup to
        // their delegate as a cancel, while the login dialog was never given the answers object.
        EXPECT_EQ(answers->heard, (std::vector<std::string>{"cancelled", "cancelled"}));
    }

    // A session made without the application's key cannot log in either.
    auto kit = setUpKit();
    // The settings are complete here, so the empty key of the session alone makes the login
    // unavailable.
    kit->loginDialog(kit->sessionForApplication("", kFacebookSecret, {}))->show();
    EXPECT_TRUE(driver.findByText("Facebook is not available here."));
}

TEST_F(FacebookDialogsTest, TheFeedStoryLooksLikeFacebook) {
    setUpKit()->feedStoryDialog(123456789012, kStory, answers)->show();
    EXPECT_TRUE(
        matchesReferenceImage(driver.render()->cairoSurface(), "kits/references/feed-story-dialog.png"));
}

}  // namespace
