// The adoption form against a scripted game server: what it asks for, what it sends, and how it takes a
// refusal or an answer it cannot use. The whole way to a new pet is in AdoptionFlowTest.
#include <gtest/gtest.h>

#include "AdoptionTestSupport.h"
#include "AnimalType.h"
#include "NewAnimalSetupViewController.h"
#include "ZPSession.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceLoader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "support/FakeGameServer.h"
#include "support/MainLoopWait.h"
#include "support/PetAnswers.h"

namespace {

// Given both to the scripted server and, in showForm, to the session that signs in, so the two
// sides agree on it.
constexpr const char* kSessionSecret = "00112233445566778899aabbccddeeff";

// What the account brings to the form: its address, whether that is verified, and whether it has a pet.
struct Account {
    // The defaults describe a newcomer, so showForm({}) is a first pet with no address known.
    const char* email = "";
    const char* emailVerified = "0";
    bool hasPet = false;
};

class NewAnimalSetupFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server is a member that already exists here, so its address can go into the
        // settings. The keys set next are the ones the scope put there for the client.
        settings_ = std::make_unique<GameSettingsScope>(server_.baseUrl());
        server_.setApiKey(kAdoptionApiKey);
        server_.setAppSecret(kAdoptionAppSecret);
        server_.setSessionSecret(kSessionSecret);
    }
    void TearDown() override {
        // The view leaves the window while its controller still lives, and the settings go last
        // because they reset the session the form works with. The check is for a SetUp that no
        // showForm followed: the tests that loop call both by hand, and the framework then runs
        // this once more.
        if (base_) base_->view()->removeFromSuperview();
        base_.reset();
        form_.reset();
        settings_.reset();
    }

    // Signs the account in and shows the form for the fox, under a navigation bar as the chooser does.
    void showForm(const Account& account) {
        Json answer = {{"session",
                        {{"user_id", "1000"},
                         {"call_id", 1},
                         {"session_key", "key"},
                         {"secret", kSessionSecret},
                         {"email", account.email},
                         {"email_verified", account.emailVerified}}}};
        if (account.hasPet) answer["animal"] = fullPetAnswer();
        // The answer is passed in directly, so signing in sends nothing to the scripted server and
        // its request count starts at the form's own requests.
        ASSERT_TRUE(ZPSession::sharedManager().login(std::nullopt, std::nullopt, answer));

        auto fox = AnimalType::create({{"id", "1"}, {"name", "Fox"}, {"image_square_75", ""}});
        form_ = NewAnimalSetupViewController::create(fox);
        base_ = std::make_shared<UIViewController>();
        driver_.window()->addSubview(base_->view());
        // Presented without animation, so no transition has to be waited for.
        base_->presentModalViewController(UINavigationController::create(form_), false);
        driver_.advance(0);
    }

    // Above the keyboard the form shows only its top: the player drags it up to reach the button.
    void tapCreateButton() {
        driver_.drag(CGPointMake(160, 250), CGPointMake(160, 60));
        driver_.tap(form_->createAnimalButton);
    }

    // Taps the create button and waits for whatever the server's answer brings.
    void adopt(size_t expectedRequests = 1) {
        tapCreateButton();
        ASSERT_TRUE(waitOnMainLoop([&] { return server_.requestCount() >= expectedRequests; }));
        // Fits only answers that end in an alert, a refusal or an unusable one; after a successful
        // adoption this wait would not be met.
        ASSERT_TRUE(waitOnMainLoop([&] { return driver_.alertShowing().has_value(); }));
    }

    std::map<std::string, std::string> sentParams() const {
        const auto requests = server_.requests();
        // The parameters of the latest request. With none sent the map is empty, and at() in the
        // test throws, which fails it.
        return requests.empty() ? std::map<std::string, std::string>{} : requests.back().params;
    }

    HeadlessDriver driver_;
    FakeGameServer server_;
    std::unique_ptr<GameSettingsScope> settings_;
    std::shared_ptr<UIViewController> base_;
    std::shared_ptr<NewAnimalSetupViewController> form_;
};

TEST_F(NewAnimalSetupFormTest, AsksOnlyWhatTheAccountHasNotGivenYet) {
    struct Case {
        const char* what;
        Account account;
        bool emailShown;
        const char* emailText;
        bool phoneShown;
    };
    const Case cases[] = {
        {"a first pet, no address", {}, true, "", true},
        {"an unverified address is offered", {"kim@example.com", "0", false}, true, "kim@example.com", true},
        {"a verified address is not asked", {"kim@example.com", "1", false}, false, "", true},
        {"a further pet needs no phone number",
         {"kim@example.com", "0", true},
         true,
         "kim@example.com",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showForm(c.account);
        EXPECT_EQ(form_->navigationTitle(), "Adopt Animal");
        EXPECT_TRUE(form_->petName->isFirstResponder());
        EXPECT_EQ(driver_.isShown(*form_->email), c.emailShown);
        EXPECT_EQ(driver_.isShown(*form_->emailLabel), c.emailShown);
        // A verified address is not even put into the hidden field: the third case has one and
        // still expects empty text.
        EXPECT_EQ(form_->email->text(), c.emailText);
        // The note beside the address that it is optional goes with the phone number and not with
        // the address field, so a verified account without a pet still shows it.
        for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
                 form_->phoneNumber, form_->phoneNumberLabel, form_->phoneNumberOptionalLabel,
                 form_->emailOptionalLabel})
            EXPECT_EQ(driver_.isShown(*view), c.phoneShown);
        const double buttonTop = form_->createAnimalButton->frame().origin.y;
        const CGRect emailFrame = form_->email->frame();
        // Without the phone number the button moves up to 10 points below the address field, so no
        // gap is left.
        if (!c.phoneShown) {
            EXPECT_EQ(buttonTop, emailFrame.origin.y + emailFrame.size.height + 10);
        }
        // The height left above the keyboard; the whole form is 416 high, as the test of the empty
        // name shows.
        EXPECT_EQ(form_->myScrollView->frame(), CGRectMake(0, 0, 320, 202));
        // Each case gets a fresh session and form. The framework's own TearDown then clears up
        // after the last SetUp.
        TearDown();
        SetUp();
    }
}

// The form brings its picture view to the interface files and leaves the platform's classes as they were.
TEST_F(NewAnimalSetupFormTest, LoadingTheFormLeavesOtherInterfaceFilesAlone) {
    showForm({});
    auto owner = std::make_shared<UIViewController>();
    const Json document = {{"views", {{{"class", "UIScrollView"}, {"contentSize", {320, 600}}}}}};
    // The loader is shared, so whatever the form added to it is still in place when this plain
    // scroll view is read. A content size that comes out wrong would mean the form had changed how
    // that class loads.
    auto views = UIInterfaceLoader::shared().loadDocument(document, *owner, "scrolling");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<UIScrollView>(views[0])->contentSize(), CGSizeMake(320, 600));
}

TEST_F(NewAnimalSetupFormTest, ReturnMovesTheKeyboardRoundTheFields) {
    showForm({});
    // The line break stands for the return key: it moves the focus on and must not end up in the
    // name. After the phone number it comes round to the name again.
    driver_.type("Pip\n");
    EXPECT_EQ(form_->petName->text(), "Pip");
    EXPECT_TRUE(form_->email->isFirstResponder());
    driver_.type("\n");
    EXPECT_TRUE(form_->phoneNumber->isFirstResponder());
    driver_.type("\n");
    EXPECT_TRUE(form_->petName->isFirstResponder());
}

TEST_F(NewAnimalSetupFormTest, AnEmptyNameIsRefusedWithoutAsking) {
    showForm({});
    tapCreateButton();
    auto alert = driver_.alertShowing();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Unable to Adopt Animal");
    EXPECT_EQ(alert->message, "Name should not be empty");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(server_.requestCount(), 0u);
    // The keyboard is away while the alert shows and comes back with OK, when the form shrinks to
    // 202 again and the name has the focus.
    EXPECT_EQ(form_->myScrollView->frame(), CGRectMake(0, 0, 320, 416))
        << "the whole form shows behind the alert";

    driver_.tapAlertButton("OK");
    EXPECT_EQ(form_->myScrollView->frame(), CGRectMake(0, 0, 320, 202));
    EXPECT_TRUE(form_->petName->isFirstResponder());
    EXPECT_TRUE(form_->createAnimalButton->isEnabled());
}

// Every field goes as typed: a blank is a name, and a field the form hides still sends its text.
TEST_F(NewAnimalSetupFormTest, SendsEveryFieldAsTypedAndShowsTheServersRefusal) {
    // A verified address and an existing pet hide both the address and the phone number, and both
    // must still be sent, as empty text.
    showForm({"kim@example.com", "1", true});
    server_.answer("account.createNewAnimal",
                   FakeAnswer::json({{"response", 2}, {"response_message", "That name is taken."}}));
    // One blank is enough to pass the check that refuses an empty name, so this request does reach
    // the server.
    driver_.type(" ");
    adopt();

    const auto params = sentParams();
    EXPECT_EQ(params.at("method"), "account.createNewAnimal");
    EXPECT_EQ(params.at("animal_type_id"), "1");
    EXPECT_EQ(params.at("name"), " ");
    EXPECT_EQ(params.at("email"), "");
    EXPECT_EQ(params.at("phone_number"), "");
    EXPECT_EQ(driver_.alertShowing()->title, "Unable to Adopt Animal");
    EXPECT_EQ(driver_.alertShowing()->message, "That name is taken.");
    // The alert is still up at this point; the fields must already be usable again behind it.
    EXPECT_TRUE(form_->petName->isEnabled());
    EXPECT_TRUE(form_->petName->isFirstResponder());
}

TEST_F(NewAnimalSetupFormTest, AnAnswerItCannotUseIsAnUnknownError) {
    struct Case {
        const char* what;
        FakeAnswer answer;
    };
    const Case cases[] = {
        {"not JSON", FakeAnswer::text("<html>busy</html>")},
        {"a refusal without a message", FakeAnswer::json({{"response", 2}})},
        {"a success without the pet", FakeAnswer::json({{"response", 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showForm({});
        server_.answer("account.createNewAnimal", c.answer);
        driver_.type("Pip");
        adopt();
        EXPECT_EQ(driver_.alertShowing()->message, "Unknown Error");
        EXPECT_EQ(ZPSession::sharedManager().protagonistAnimal(), nullptr);
        // The driver lives on through the whole loop, so an alert left open would satisfy the next
        // case's wait before its own answer came.
        driver_.tapAlertButton("OK");
        TearDown();
        SetUp();
    }
}

}  // namespace
