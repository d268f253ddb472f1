// The login dialog against sign-in pages on loopback: the page's form signs the session in with the
// user id, session key and secret of the answer, which a later run takes up again until logout; answers
// that are no login, a Cancel, a form of another server and an unreachable page leave it signed out.
// Also the sandbox's own sign-in page, and how the dialog looks over it.
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "FacebookSignInPage.h"
#include "KitsTestSupport.h"
#include "foundation/TemporaryFolder.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/kits/DesktopFacebookKit.h"
#include "platform/kits/FBLoginDialog.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIWebView.h"
#include "support/LoopbackHttpServer.h"
#include "support/MainLoopWait.h"
#include "support/ReferenceImage.h"

namespace {

// A name field on the page's first 30 points and the submit button on the next 30.
const char kSignInForm[] = R"(<body style="margin:0"><form action="/login" method="post">
<input type="text" name="name" style="display:block;width:200px;height:30px;margin:0">
<input type="submit" value="Log In" style="display:block;width:100px;height:30px;margin:0"></form></body>)";

// A loopback server for the dialog to sign in to, with routes of its own or those of a given
// function. Its own GET of /login serves page_, and its own POST notes the form's body and replies
// with answer_ under answerType_. Requests are handled away from the test's thread, so mutex_
// guards the page, the answer and the posted bodies on both sides.
class SignInServer {
public:
    // A given function replaces both built-in routes, so setPage and answerWith then change
    // nothing that is served and posted stays empty. The routes are in place before start, so the
    // first request already finds them.
    explicit SignInServer(void (*install)(httplib::Server&) = nullptr) {
        if (install) {
            install(http_.routes());
        } else {
            // Both handlers keep a bare pointer to this object, so they may only run while its
            // members are alive.
            http_.routes().Get("/login", [this](const httplib::Request&, httplib::Response& res) {
                std::lock_guard lock(mutex_);
                res.set_content(page_, "text/html");
            });
            http_.routes().Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex_);
                posted_.push_back(req.body);
                res.set_content(answer_, answerType_);
            });
        }
        http_.start();
    }
    // Stops the server while the members still exist. http_ is declared first and so destroyed
    // last, after the mutex and the strings its handlers use; leaving the stop to its own
    // destructor would let a request touch members already gone.
    ~SignInServer() { stop(); }
    // A test may stop the server halfway through and the destructor then does so again, so
    // stopping has to work twice.
    void stop() { http_.stop(); }

    int port() const { return http_.port(); }
    std::string address(const std::string& path) const { return http_.address(path); }
    void setPage(std::string page) {
        std::lock_guard lock(mutex_);
        page_ = std::move(page);
    }
    // Body and type change under one lock, so a request cannot get the new body with the old type.
    void answerWith(std::string body, std::string type = "application/json") {
        std::lock_guard lock(mutex_);
        answer_ = std::move(body);
        answerType_ = std::move(type);
    }
    // Returns a copy made under the lock, so the caller can compare it while requests may still
    // come in.
    std::vector<std::string> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

private:
    LoopbackHttpServer http_;
    std::mutex mutex_;
    std::string page_ = kSignInForm;
    // The user id is text in this answer and is expected as a number in the login. 555000111222
    // does not fit in 32 bits, so a narrower type on the way would show up as a wrong id.
    std::string answer_ = R"({"uid": "555000111222", "session_key": "key-1", "secret": "secret-1"})";
    std::string answerType_ = "application/json";
    std::vector<std::string> posted_;
};

class FacebookLoginDialogTest : public ::testing::Test {
protected:
    // Both the installed kit and the web view's loaders outlive a fixture, so they are cleared
    // before the next test makes its own.
    void TearDown() override {
        FacebookKit::install(nullptr);
        UIWebView::resetLoadersForTests();
    }

    // Kits made in one test share the fixture's folder, so a second kit finds what the first one
    // kept. That is how a later run of the program is played here.
    std::shared_ptr<DesktopFacebookKit> kitFor(const std::string& loginUrl) {
        auto kit = std::make_shared<DesktopFacebookKit>(facebookSettings(folder.path(), loginUrl));
        FacebookKit::install(kit);
        return kit;
    }
    // Each session gets the same key and secret, so a second one stands for the same application
    // and can take up the login of the first.
    std::shared_ptr<FBSession> sessionOf(FacebookKit& kit, const std::shared_ptr<FBSessionDelegate>& to) {
        return kit.sessionForApplication(kFacebookKey, kFacebookSecret, to);
    }
    // Shows the session's login dialog and waits for its page.
    std::shared_ptr<FBLoginDialog> showLogin(FacebookKit& kit, const std::shared_ptr<FBSession>& session) {
        auto dialog = std::dynamic_pointer_cast<FBLoginDialog>(kit.loginDialog(session));
        EXPECT_TRUE(dialog);
        // A failed EXPECT does not leave the helper, so null goes back to the test, which asserts
        // on it before going on.
        if (!dialog) return nullptr;
        dialog->show();
        // The page arrives while the main loop runs; a tap before that would find no form.
        EXPECT_TRUE(waitOnMainLoop([&] { return !dialog->isWaiting(); }));
        return dialog;
    }
    // Takes a point in the page's coordinates. Converting to a null view gives window coordinates,
    // which are what the driver taps in.
    void tapInPage(const FBLoginDialog& dialog, double x, double y) {
        driver.tap(dialog.webView()->convertPointToView(CGPointMake(x, y), nullptr));
    }
    void signInAs(const std::shared_ptr<FBLoginDialog>& dialog, const std::string& name) {
        // The field covers the page's y from 0 to 30 and the button from 30 to 60, so 15 and 45
        // hit the middle of each. A change to the sizes in kSignInForm has to be carried over to
        // these points.
        tapInPage(*dialog, 20, 15);
        // With an empty name nothing is typed and the form is sent with its field blank.
        if (!name.empty()) driver.type(name);
        tapInPage(*dialog, 20, 45);
        // Waits for the end of the request whatever it brings: a login, another page or a failure.
        EXPECT_TRUE(waitOnMainLoop([&] { return !dialog->isWaiting(); }));
    }
    // Without a document the title is empty, so a comparison fails with a readable message instead
    // of following a null pointer.
    std::string pageTitle(const FBLoginDialog& dialog) const {
        const auto* page = dialog.webView()->document();
        return page ? page->title() : "";
    }

    TemporaryFolder folder;
    HeadlessDriver driver;
    std::shared_ptr<RecordedLogins> heard = std::make_shared<RecordedLogins>();
};

TEST_F(FacebookLoginDialogTest, ASignedInNameBecomesTheLoginThatLaterRunsResumeUntilLogout) {
    SignInServer server;
    auto kit = kitFor(server.address("/login"));
    auto session = sessionOf(*kit, heard);
    auto dialog = showLogin(*kit, session);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(driver.findByText("Connect to Facebook"));

    signInAs(dialog, "Pip");

    EXPECT_EQ(server.posted(), (std::vector<std::string>{"name=Pip"}));
    // An ASSERT and not an EXPECT, because the lines below read the first entry.
    ASSERT_EQ(heard->logins.size(), 1u);
    EXPECT_EQ(heard->logins[0].userId, 555000111222u);
    EXPECT_EQ(heard->logins[0].key, "key-1");
    EXPECT_EQ(heard->logins[0].secret, "secret-1");
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_FALSE(driver.findByText("Connect to Facebook"));
    // Kept where only the player may read it.
    const auto permissions = std::filesystem::status(CredentialStore(folder.path()).path()).permissions();
    // Compares for equality instead of testing single bits: the mode must be exactly 0600, and one
    // more bit for the group or for others fails.
    EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The next run's kit and session find the login and tell their delegate once the caller is done.
    auto nextRun = kitFor(server.address("/login"));
    auto later = std::make_shared<RecordedLogins>();
    auto resumed = sessionOf(*nextRun, later);
    EXPECT_TRUE(resumed->resume());
    EXPECT_EQ(resumed->sessionSecret(), "secret-1");
    // resume has already returned true and the secret can be read, yet the delegate has heard
    // nothing: its call is queued and not made from inside resume.
    EXPECT_TRUE(later->logins.empty());
    // Runs what is queued without moving the clock on.
    driver.advance(0);
    ASSERT_EQ(later->logins.size(), 1u);
    EXPECT_EQ(later->logins[0].userId, 555000111222u);
    EXPECT_EQ(later->logins[0].key, "key-1");

    resumed->logout();
    EXPECT_EQ(resumed->sessionKey(), std::nullopt);
    // A new session on the same folder finds nothing to resume, so logout removes the kept login
    // as well as the values in the session.
    EXPECT_FALSE(sessionOf(*nextRun, later)->resume());
}

TEST_F(FacebookLoginDialogTest, AnswersThatAreNoLoginKeepTheDialogAndSayWhy) {
    // The first case is an ordinary page, which the dialog shows under its own title. The other
    // three are JSON without a usable login: the secret is missing, the id is not made of digits,
    // or the id is 0. Each of these ends on the same message page.
    const struct {
        const char* name;
        const char* body;
        const char* type;
        const char* title;
    } cases[] = {
        {"the form again", "<title>Please enter your name.</title><p>Please enter your name.</p>",
         "text/html", "Please enter your name."},
        {"no secret", R"({"uid": "5", "session_key": "k"})", "application/json",
         "Facebook's answer could not be read."},
        {"a user id that is no number", R"({"uid": "five", "session_key": "k", "secret": "s"})",
         "application/json", "Facebook's answer could not be read."},
        {"user 0", R"({"uid": 0, "session_key": "k", "secret": "s"})", "application/json",
         "Facebook's answer could not be read."},
    };
    SignInServer server;
    auto kit = kitFor(server.address("/login"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set before the form is sent and stays until the next case replaces it.
        server.answerWith(c.body, c.type);
        auto dialog = showLogin(*kit, sessionOf(*kit, heard));
        ASSERT_TRUE(dialog);
        // The name does not matter here, since the server replies with the prepared answer to
        // whatever is posted.
        signInAs(dialog, "");
        EXPECT_EQ(pageTitle(*dialog), c.title);
        EXPECT_TRUE(dialog->isShowing());
        // Closes this case's dialog, which a rejected answer leaves open, so that the taps of the
        // next case reach their own.
        dialog->cancel();
    }
    EXPECT_TRUE(heard->logins.empty());
    // No delegate was told of a login, and this shows that none was written to the folder either.
    EXPECT_FALSE(sessionOf(*kit, heard)->resume());
}

TEST_F(FacebookLoginDialogTest, CancelClosesTheDialogAndLeavesTheSessionSignedOut) {
    SignInServer server;
    auto kit = kitFor(server.address("/login"));
    auto session = sessionOf(*kit, heard);
    auto dialog = showLogin(*kit, session);
    ASSERT_TRUE(dialog);

    driver.tapText("Cancel");

    EXPECT_FALSE(dialog->isShowing());
    EXPECT_FALSE(driver.findByText("Connect to Facebook"));
    EXPECT_TRUE(server.posted().empty());
    EXPECT_EQ(session->sessionKey(), std::nullopt);
    // A new session cannot resume, so cancelling left nothing behind in the folder.
    EXPECT_FALSE(sessionOf(*kit, heard)->resume());
}

// Only the sign-in page's own server hands out logins: a form that leads elsewhere is an ordinary page.
TEST_F(FacebookLoginDialogTest, AFormOfAnotherServerIsNoSignIn) {
    SignInServer home;
    SignInServer elsewhere;
    std::string page = kSignInForm;
    // Swaps the six characters of "/login" in the form's action for the full address on the second
    // server. The path stays the same, so only the server differs from an ordinary sign-in.
    page.replace(page.find("/login"), 6, elsewhere.address("/login"));
    home.setPage(page);
    auto kit = kitFor(home.address("/login"));
    auto dialog = showLogin(*kit, sessionOf(*kit, heard));
    ASSERT_TRUE(dialog);

    signInAs(dialog, "Pip");

    // The form did arrive, and the other server replied with its default answer, a complete login.
    // It is the origin of the answer and not its content that keeps the session signed out.
    EXPECT_EQ(elsewhere.posted().size(), 1u);
    EXPECT_TRUE(heard->logins.empty());
    EXPECT_TRUE(dialog->isShowing());
}

TEST_F(FacebookLoginDialogTest, APageOrAnAnswerThatCannotBeReachedSaysSo) {
    SignInServer server;
    auto kit = kitFor(server.address("/login"));
    auto dialog = showLogin(*kit, sessionOf(*kit, heard));
    ASSERT_TRUE(dialog);
    // Stopped only after the form is on the screen, so that the sending fails and not the loading.
    // The second dialog below covers the loading.
    server.stop();

    signInAs(dialog, "Pip");
    EXPECT_EQ(pageTitle(*dialog), "Facebook could not be reached.");

    auto again = showLogin(*kit, sessionOf(*kit, heard));
    ASSERT_TRUE(again);
    EXPECT_EQ(pageTitle(*again), "Facebook could not be reached.");
    EXPECT_TRUE(heard->logins.empty());
}

// --- The sandbox's sign-in page ---

TEST(SandboxSignInPage, ANameIsAlwaysTheSameUserWithAFreshSessionEachTime) {
    SignInServer sandbox(sandbox::installFacebookSignInPage);
    httplib::Client client("127.0.0.1", sandbox.port());
    // In a form body a plus sign is a space, so this name is "Pip Squeak", the spelling used for
    // the expected id below. The post of "name=+" is accordingly a name of one space, which is
    // refused like an empty one.
    auto first = client.Post("/facebook/login", "name=Pip+Squeak", "application/x-www-form-urlencoded");
    auto second = client.Post("/facebook/login", "name=Pip+Squeak", "application/x-www-form-urlencoded");
    auto other = client.Post("/facebook/login", "name=Rex", "application/x-www-form-urlencoded");
    auto empty = client.Post("/facebook/login", "name=+", "application/x-www-form-urlencoded");
    auto form = client.Get("/facebook/login");
    // A result is false when no response came at all, so this has to hold before the bodies are
    // read.
    ASSERT_TRUE(first && second && other && empty && form);

    const Json a = Json::parse(first->body), b = Json::parse(second->body), c = Json::parse(other->body);
    EXPECT_EQ(a["uid"], std::to_string(sandbox::facebookUserIdOfName("Pip Squeak")));
    EXPECT_EQ(a["uid"].get<std::string>().size(), 12u);
    // The same name gives the same user, while the session key and the secret below differ between
    // two logins of that user.
    EXPECT_EQ(a["uid"], b["uid"]);
    EXPECT_NE(a["uid"], c["uid"]);
    EXPECT_NE(a["session_key"], b["session_key"]);
    EXPECT_NE(a["secret"], b["secret"]);
    EXPECT_EQ(a["secret"].get<std::string>().size(), 32u);
    EXPECT_NE(empty->body.find("Please enter your name."), std::string::npos);
    EXPECT_NE(form->body.find("<form action=\"/facebook/login\" method=\"post\">"), std::string::npos);
}

TEST_F(FacebookLoginDialogTest, TheDialogOverTheSandboxPageLooksLikeFacebook) {
    SignInServer sandbox(sandbox::installFacebookSignInPage);
    auto kit = kitFor(sandbox.address("/facebook/login"));
    auto dialog = showLogin(*kit, sessionOf(*kit, heard));
    ASSERT_TRUE(dialog);
    // The title comes first, so that a page that failed to load is reported as such and not only
    // as a difference between pictures.
    EXPECT_EQ(pageTitle(*dialog), "Log in to Facebook");
    EXPECT_TRUE(matchesReferenceImage(driver.render()->cairoSurface(), "kits/references/login-dialog.png"));
}

}  // namespace
